#pragma once

#include "CategoryFlags.h"

#include "common/LineReader.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace quorvane {

class MessageBox;

// What a handed-over name is: one of the two opening names, or a name of a
// catalogue category.
enum class NameKind : unsigned char {
    EmptyDisc,
    UnnamedDisc,
    Playlist,
    Track,
    Artist,
    Album,
    Genre
};

// The walk through the catalogue for one generation pass: hands over each
// name, one small unit at a time so that the progress window stays
// responsive between units: the names "Empty Disc" and
// "Unnamed Disc", then one playlist file per step, then one database line
// per step. The two fixed names come first on every pass, whatever
// categories are chosen: the player announces them from the drive's prompts
// for an empty slot and for a disc without a name, and they are in no
// catalogue file.
class GenerationPass {
public:
    // Receives each name; a generation run tells its observer of it and
    // makes its item.
    using HandOver = std::function<void(const std::string& name)>;
    // The same, for a reader that also wants to know each name's kind.
    using KindedHandOver = std::function<void(NameKind kind, const std::string& name)>;
    enum class StepResult { Continue, Finished };

    // `database` was opened by the caller, which also closes it; it is read
    // only when a track category is on, one line per step. The playlist
    // search starts here when `flags.playlist` is on. `messages` shows the
    // "Error accessing" warnings of unreadable playlist files.
    GenerationPass(std::FILE* database, std::filesystem::path databasePath,
                   std::filesystem::path profileDir, CategoryFlags flags, HandOver handOver,
                   MessageBox& messages);
    GenerationPass(std::FILE* database, std::filesystem::path databasePath,
                   std::filesystem::path profileDir, CategoryFlags flags, KindedHandOver handOver,
                   MessageBox& messages);

    // Does one unit: a database line of any length is read over several
    // steps, each of them short. Finished once the pass is at its end; further calls
    // answer Finished again and do nothing. A database read failure
    // (FileError naming the database path) and an exception from handOver
    // outside the playlist phase are passed on: the pass cannot go on then.
    StepResult Step();

    // Bytes of the database read so far.
    std::uint64_t databaseBytesRead() const { return m_database.bytesRead(); }

    // A quick estimate of how many names a pass over these files hands
    // over, for showing progress: the database's lines times the categories
    // asked for (a line may lack some), plus the playlist files and the two
    // opening names.
    static std::size_t estimateNameCount(const std::filesystem::path& databasePath,
                                         const std::filesystem::path& profileDir,
                                         CategoryFlags flags);

private:
    enum class Phase { EmptyDisc, UnnamedDisc, Playlists, Tracks, Finished };

    Phase phaseAfterOpening() const;
    Phase phaseAfterPlaylists() const;
    bool anyTrackCategory() const { return countTrackCategories(m_flags) > 0; }
    static int countTrackCategories(CategoryFlags flags);
    // Moves the playlist search to the next "*.pbx" entry, or ends it.
    void advanceToPlaylist();
    void stepPlaylist();
    void stepDatabaseLine();

    LineReader m_database;
    std::filesystem::path m_profileDir;
    CategoryFlags m_flags;
    KindedHandOver m_handOver;
    MessageBox& m_messages;
    Phase m_phase = Phase::EmptyDisc;
    std::filesystem::directory_iterator m_playlistSearch; // end() when no search is open
};

} // namespace quorvane
