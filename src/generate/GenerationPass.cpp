#include "GenerationPass.h"

#include "common/Characters.h"
#include "common/FileError.h"
#include "common/MessageBox.h"
#include "common/TextEncoding.h"
#include "common/TextFile.h"
#include "common/Translation.h"
#include "device/CatalogueFiles.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace quorvane {
namespace {

constexpr std::string_view kPlaylistExtension = ".pbx";
// How much of an over-long database line one step drops: a few milliseconds
// of reading, so the window repaints and Cancel and Ctrl+C act at once even
// while a line of gigabytes goes by.
constexpr std::size_t kSkipSlice = 1 << 20;
// How much of the database the estimate before a pass reads; past it the
// line count is scaled by the file's size.
constexpr std::uint64_t kEstimateBytes = 64u << 20;

// "*.pbx" as Windows matches it: any entry, folders too, whose name ends in
// ".pbx" in any case (LIST.PBX), since a copy of the drive may sit on a
// case-sensitive file system.
bool isPlaylistName(const std::string& fileName) {
    return endsWithIgnoringAsciiCase(fileName, kPlaylistExtension);
}

// Line ends in the file, plus a last line without one; 0 when it cannot be
// read. A file larger than kEstimateBytes is counted in its first part and
// the count scaled to its size, so the estimate never reads for long.
std::size_t countLines(const std::filesystem::path& path) {
    try {
        TextFile file = TextFile::openForReading(path);
        std::uint64_t lines = 0;
        std::uint64_t counted = 0;
        char last = '\n';
        std::vector<char> buffer(1 << 16);
        while (counted < kEstimateBytes) {
            const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.stream());
            if (count == 0)
                return static_cast<std::size_t>(lines + (last != '\n' ? 1 : 0));
            lines += static_cast<std::uint64_t>(std::count(
                buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count), '\n'));
            counted += count;
            last = buffer[count - 1];
        }
        std::error_code error;
        const std::uint64_t size = std::filesystem::file_size(path, error);
        if (error || size <= counted)
            return static_cast<std::size_t>(lines + 1);
        return static_cast<std::size_t>(
            static_cast<double>(lines) * static_cast<double>(size) / static_cast<double>(counted) +
            1);
    } catch (const FileError&) {
        return 0;
    }
}

} // namespace

GenerationPass::GenerationPass(std::FILE* database, std::filesystem::path databasePath,
                               std::filesystem::path profileDir, CategoryFlags flags,
                               HandOver handOver, MessageBox& messages)
    : GenerationPass(
          database, std::move(databasePath), std::move(profileDir), flags,
          [handOver = std::move(handOver)](NameKind, const std::string& name) { handOver(name); },
          messages) {}

GenerationPass::GenerationPass(std::FILE* database, std::filesystem::path databasePath,
                               std::filesystem::path profileDir, CategoryFlags flags,
                               KindedHandOver handOver, MessageBox& messages)
    : m_database(catalogueLineReader(database, std::move(databasePath))),
      m_profileDir(std::move(profileDir)), m_flags(flags), m_handOver(std::move(handOver)),
      m_messages(messages) {
    // Without an active profile there is no playlist folder to search.
    if (!m_flags.playlist || m_profileDir.empty())
        return;
    std::error_code error;
    m_playlistSearch = std::filesystem::directory_iterator(m_profileDir, error);
    if (error)
        m_playlistSearch = {}; // a missing or unreadable folder has no playlists
    else if (m_playlistSearch != std::filesystem::directory_iterator() &&
             !isPlaylistName(m_playlistSearch->path().filename().string()))
        advanceToPlaylist();
}

int GenerationPass::countTrackCategories(CategoryFlags flags) {
    return int(flags.track) + int(flags.artist) + int(flags.album) + int(flags.genre);
}

std::size_t GenerationPass::estimateNameCount(const std::filesystem::path& databasePath,
                                              const std::filesystem::path& profileDir,
                                              CategoryFlags flags) {
    std::size_t names = 2;
    std::error_code error;
    if (flags.playlist && !profileDir.empty())
        for (std::filesystem::directory_iterator entry(profileDir, error), end;
             !error && entry != end; entry.increment(error))
            names += isPlaylistName(entry->path().filename().string()) ? 1 : 0;
    const int categories = countTrackCategories(flags);
    if (categories > 0)
        names += countLines(databasePath) * static_cast<std::size_t>(categories);
    return names;
}

GenerationPass::Phase GenerationPass::phaseAfterOpening() const {
    return m_playlistSearch != std::filesystem::directory_iterator() ? Phase::Playlists
                                                                     : phaseAfterPlaylists();
}

GenerationPass::Phase GenerationPass::phaseAfterPlaylists() const {
    return anyTrackCategory() ? Phase::Tracks : Phase::Finished;
}

GenerationPass::StepResult GenerationPass::Step() {
    switch (m_phase) {
    case Phase::EmptyDisc:
        m_phase = Phase::UnnamedDisc;
        m_handOver(NameKind::EmptyDisc, "Empty Disc");
        return StepResult::Continue;
    case Phase::UnnamedDisc:
        m_phase = phaseAfterOpening();
        m_handOver(NameKind::UnnamedDisc, "Unnamed Disc");
        return StepResult::Continue;
    case Phase::Playlists:
        stepPlaylist();
        return StepResult::Continue;
    case Phase::Tracks:
        stepDatabaseLine();
        return m_phase == Phase::Finished ? StepResult::Finished : StepResult::Continue;
    case Phase::Finished:
        break;
    }
    return StepResult::Finished;
}

void GenerationPass::stepPlaylist() {
    const std::filesystem::path fileName = m_playlistSearch->path().filename();
    try {
        if (const auto title = ReadPlaylistTitle(m_profileDir / fileName))
            m_handOver(NameKind::Playlist, *title);
    } catch (...) {
        // One unreadable playlist, or a failure while its title was being
        // generated, must not stop the pass.
        m_messages.show(filledIn(translated("GenerationPass", "Error accessing %1"),
                                 {decodeText(fileName.string())}),
                        MB_ICONWARNING);
    }
    advanceToPlaylist();
}

void GenerationPass::advanceToPlaylist() {
    const std::filesystem::directory_iterator end;
    std::error_code error;
    do {
        m_playlistSearch.increment(error);
        if (error)
            m_playlistSearch = end; // the search cannot go on; what was found was handed over
    } while (m_playlistSearch != end &&
             !isPlaylistName(m_playlistSearch->path().filename().string()));
    if (m_playlistSearch == end && m_phase == Phase::Playlists)
        m_phase = phaseAfterPlaylists();
}

void GenerationPass::stepDatabaseLine() {
    std::string line;
    const LineReader::Progress progress = m_database.readLineWithin(line, kSkipSlice);
    if (progress == LineReader::Progress::Skipping)
        return;
    if (progress == LineReader::Progress::End) {
        m_phase = Phase::Finished;
        return;
    }
    const TrackNames names = SplitTrackLine(line);
    const std::tuple<bool, NameKind, const std::optional<std::string>&> inOrder[] = {
        {m_flags.track, NameKind::Track, names.track},
        {m_flags.artist, NameKind::Artist, names.artist},
        {m_flags.album, NameKind::Album, names.album},
        {m_flags.genre, NameKind::Genre, names.genre},
    };
    for (const auto& [wanted, kind, name] : inOrder) {
        if (wanted && name)
            m_handOver(kind, *name);
    }
}

} // namespace quorvane
