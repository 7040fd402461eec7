// Runs a generation pass over large synthetic track databases with a
// hand-over that does nothing, and prints the time per line and the peak
// memory, which must stay flat as the database grows (one line at a time).
#include "common/SilentMessageBox.h"
#include "common/TextFile.h"
#include "generate/GenerationPass.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

using namespace quorvane;

namespace {

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void writeDatabase(const std::filesystem::path& path, long lines) {
    std::ofstream out(path, std::ios::binary);
    for (long i = 0; i < lines; ++i)
        out << i << "\tTitle number " << i << "\tArtist " << i % 500 << "\tAlbum " << i % 2000
            << "\tGenre " << i % 20 << "\r\n";
}

} // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / "quorvane-bench-pass";
    std::filesystem::create_directories(folder);
    SilentMessageBox messages;
    std::printf("%10s %12s %14s %16s\n", "lines", "names", "ns per line", "peak RSS (KiB)");
    for (const long lines : {10'000L, 100'000L, 1'000'000L}) {
        const auto path = folder / "artist.db";
        writeDatabase(path, lines);
        std::FILE* database = std::fopen(path.c_str(), "r");
        if (database == nullptr)
            return 1;
        long names = 0;
        GenerationPass pass(
            database, path, {}, {false, true, true, true, true},
            [&names](const std::string&) { ++names; }, messages);
        const auto start = std::chrono::steady_clock::now();
        while (pass.Step() == GenerationPass::StepResult::Continue) {
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        std::fclose(database);
        const double nsPerLine =
            std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(lines);
        std::printf("%10ld %12ld %14.0f %16ld\n", lines, names, nsPerLine, peakResidentKiB());
    }
    // One line of 4 GiB, a hole in a sparse file read as zeros: the steps
    // that drop it, the longest of them and the pace.
    const auto sparse = folder / "sparse.db";
    {
        std::ofstream out(sparse, std::ios::binary);
        out << "1\tFirst\n";
    }
    std::filesystem::resize_file(sparse, (4ull << 30) + 8);
    // Opened as a pass opens it.
    TextFile database = TextFile::openForReading(sparse);
    GenerationPass pass(
        database.stream(), sparse, {}, {false, true, false, false, false}, [](const std::string&) {},
        messages);
    long steps = 0;
    double longestMs = 0;
    const std::clock_t cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto stepStart = std::chrono::steady_clock::now();
        const bool more = pass.Step() == GenerationPass::StepResult::Continue;
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - stepStart)
                                            .count());
        ++steps;
        if (!more)
            break;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double bytes = static_cast<double>(pass.databaseBytesRead());
    std::printf("\n4 GiB line: %ld steps, longest step %.1f ms; %.1f s wall (%.2f GB/s), "
                "%.1f s CPU (%.2f GB/s)\n",
                steps, longestMs, seconds, bytes / seconds / 1e9, cpuSeconds,
                bytes / cpuSeconds / 1e9);
    std::filesystem::remove_all(folder);
    return 0;
}
