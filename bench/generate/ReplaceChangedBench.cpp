// What a fix of one rule costs on a large drive: a Replace Changed pass
// after a rule change that changes about 1% of the names, beside an Always
// Replace pass of the same drive, and a pass in which nothing changed (the
// record read, each prompt's file looked at, nothing rendered). Prints the
// time, the prompts rendered and the bytes written of each.
//
//     replace_changed_bench [TRACKS] [--voice ID] [--jobs N]
//
// Defaults: 10,000 tracks, the first flite voice, 2 render workers.
#include "PrintingMessageBox.h"
#include "BenchCatalogue.h"
#include "BenchRules.h"

#include "generate/GenerationRun.h"
#include "model/UserTexts.h"
#include "speech/AudioFormatTable.h"
#include "speech/VoiceRegistry.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace quorvane;
using quorvane::bench::PrintingMessageBox;
namespace fs = std::filesystem;

namespace {

// The rule that changes: it leaves the names alone at first, then says
// every track whose number ends in 07 ("Song 107", "Song 1207") otherwise.
const std::string kRuleBefore = R"(s/^Song (\d*07)\b/Song $1/)";
const std::string kRuleAfter = R"(s/^Song (\d*07)\b/Tune $1/)";

void writeRules(const fs::path& file, const std::string& changing) {
    std::ofstream out(file);
    for (const std::string& rule : kBenchRules)
        out << rule << "\n";
    out << changing << "\n";
}

using Snapshot = std::map<std::string, std::pair<std::uintmax_t, std::int64_t>>;

Snapshot snapshotOf(const fs::path& folder) {
    Snapshot files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) == 0)
            files[entry.path().filename().string()] = {
                std::uintmax_t(info.st_size),
                std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
    }
    return files;
}

// The bytes of the files a pass made or replaced.
std::uintmax_t bytesWritten(const Snapshot& before, const Snapshot& after) {
    std::uintmax_t bytes = 0;
    for (const auto& [name, facts] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != facts)
            bytes += facts.first;
    }
    return bytes;
}

double cpuSecondsOfThisProcess() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 +
           double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

struct PassFigures {
    double seconds = 0;
    double cpuSeconds =
        0; // of this process, workers left out: what a busy machine adds is not in it
    std::size_t rendered = 0;
    std::uintmax_t bytes = 0;
    RunCounts counts;
};

std::string voiceOf(const std::string& id) {
    for (const auto& voice : VoiceRegistry::installed()->voices())
        if (voice.engine->name() == "flite" && (id.empty() || voice.voice.id == id))
            return voice.tokenId;
    return {};
}

} // namespace

int main(int argc, char** argv) {
    long tracks = 10000;
    std::string voiceId;
    int jobs = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--voice" && i + 1 < argc)
            voiceId = argv[++i];
        else if (arg == "--jobs" && i + 1 < argc)
            jobs = std::atoi(argv[++i]);
        else
            tracks = std::atol(arg.c_str());
    }
    const std::string voice = voiceOf(voiceId);
    if (voice.empty()) {
        std::fprintf(stderr, "no flite voice %s\n", voiceId.c_str());
        return 1;
    }
    const fs::path folder = fs::temp_directory_path() / "quorvane-replace-changed-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "cache");
    // The record goes with the benchmark's drive, not into the user's cache.
    ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    const fs::path drive = folder / "drive";
    bench::writeCatalogue(drive, tracks);
    writeRules(folder / "before.txt", kRuleBefore);
    writeRules(folder / "after.txt", kRuleAfter);

    static PerlEvaluator perl;
    PrintingMessageBox messages;
    SubstitutionSet before(perl, messages);
    before.SetRuleFile((folder / "before.txt").string());
    SubstitutionSet after(perl, messages);
    after.SetRuleFile((folder / "after.txt").string());

    const auto runPass = [&](SubstitutionSet& rules, bool replaceChanged, bool alwaysReplace) {
        RunOptions options;
        options.databaseFile = (drive / "artist.db").string();
        options.categories = {false, true, true, true, true};
        options.outputDir = (drive / "TTS").string();
        FormatFromCode(22, options.render.format); // 22kHz 16 Bit Mono
        options.render.hasOutputFormat = true;
        options.render.voiceTokenId = voice;
        options.workerProgram = QUORVANE_RENDER_WORKER;
        options.workers = jobs;
        options.replaceChanged = replaceChanged;
        options.alwaysReplace = alwaysReplace;
        const Snapshot start = snapshotOf(drive / "TTS");
        PassFigures figures;
        GenerationRun run(options, messages,
                          [&rules](const std::string& text) { return rules.Apply(text); },
                          passReportText);
        const auto begun = std::chrono::steady_clock::now();
        const double cpuBegun = cpuSecondsOfThisProcess();
        if (run.open())
            while (run.step() == GenerationRun::State::Running) {
            }
        run.finish();
        figures.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        figures.cpuSeconds = cpuSecondsOfThisProcess() - cpuBegun;
        figures.rendered = run.rendersSubmitted();
        figures.counts = run.counts();
        figures.bytes = bytesWritten(start, snapshotOf(drive / "TTS"));
        return figures;
    };
    const auto print = [](const char* what, const PassFigures& f) {
        std::printf("%-34s %9.2f s (%.2f s CPU of the pass's own process) %8zu rendered %12.1f MB "
                    "written\n",
                    what, f.seconds, f.cpuSeconds, f.rendered, double(f.bytes) / 1e6);
    };

    std::printf("Drive: %ld tracks, all four track categories, %zu rules, voice %s, %d workers\n",
                tracks, kBenchRules.size() + 1, voice.c_str(), jobs);
    const PassFigures fresh = runPass(before, false, false);
    print("First pass (empty folder)", fresh);
    const PassFigures changed = runPass(after, true, false);
    print("Replace Changed after the rule", changed);
    std::printf("  prompts: %s\n",
                std::to_string(changed.counts.promptsIn(PromptState::Changed))
                    .append(" changed, ")
                    .append(std::to_string(changed.counts.promptsIn(PromptState::Current)))
                    .append(" current")
                    .c_str());
    const PassFigures nothing = runPass(after, true, false);
    print("Replace Changed, nothing changed", nothing);
    const PassFigures always = runPass(after, false, true);
    print("Always Replace", always);
    fs::remove_all(folder);
    return 0;
}
