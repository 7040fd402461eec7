#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>

namespace quorvane {

// Why the record of a folder's prompts, or the journal beside it, cannot be
// used.
enum class RecordFault : unsigned char {
    Unreadable,     // the system's reason says why
    NotRegularFile, // a folder, a FIFO, a device
    TooLarge,       // larger than any this program writes
    CutShort,
    GoesOnAfterEnd,
    NotOurs,        // not a record (or journal) of this program
    OtherFolder,    // the record (or journal) of another folder
    WrongCount,     // its count does not match its prompts
    NotAPrompt,     // a line is not a prompt
    ListedTwice,    // a prompt is listed twice
    TooManyPrompts, // more than a folder of the drive holds
    FolderUnreadable,
};

struct RecordProblem {
    RecordFault fault = RecordFault::Unreadable;
    std::size_t line = 0;          // the record's line at fault; 0: the file as a whole
    std::string reason;            // the system's, for Unreadable
    std::filesystem::path journal; // set when the fault is the journal's
};

// What a pass, or a reading of the catalogue, has to tell the user, kept as
// facts: what failed, which file, the reason as the system gave it. The
// core never words them; each front end hands it the one wording both
// share (UserTexts' passReportText), so the window and the command line
// say the same thing. A new message is one fact here and its text there.
namespace report {

// Debug Output is on and no debug output file is chosen.
struct NoDebugFile {};
// The debug output file could not be opened for writing.
struct DebugFileUnopened {
    std::string file;
    std::string reason;
};
// Lines could not be written to the debug output file: the file lacks them.
struct DebugFileUnwritten {
    std::string file;
    std::string reason;
};
// No output folder is chosen.
struct NoOutputFolder {};
// The output folder chosen is not an existing folder.
struct OutputFolderMissing {
    std::string folder;
};
// The database could not be opened; `file` is empty when no drive was found.
struct DatabaseUnopened {
    std::string file;
};
// Reading the database failed part way: the names after the failure were
// not handed over.
struct DatabaseUnread {
    std::string file;
    std::string reason;
};
// The pass broke off for a cause other than the database: `cause` as the
// failure gave it, empty when nothing is known of it.
struct PassBroken {
    std::string cause;
};
// The folder's prompts are remembered by its path, not by its volume:
// `why` says why the volume cannot be found.
struct FolderNamedByPath {
    std::string folder;
    std::string why;
};
// The record of the prompts of `folder`, kept in `file`, cannot be used
// (`why`) and is ignored. `byPass`: a pass read it, and writes a new one.
struct RecordIgnored {
    std::string folder;
    std::filesystem::path file;
    RecordProblem why;
    bool byPass = false;
};
// The record of the prompts could not be kept in `file`. `passStopped`:
// not even the old record could be removed, so the pass stopped before it
// replaced anything; otherwise the next pass takes this pass's prompts as
// made elsewhere.
struct RecordUnkept {
    std::filesystem::path file;
    std::string reason;
    bool passStopped = false;
};
// Writing into the output folder failed for the folder as a whole (full,
// gone, write-protected): the pass stopped, the files made before are kept.
struct FolderUnwritable {
    std::string folder;
    std::string reason;
};
// The drive could not be synced at the end of the pass: it may not hold
// every file yet.
struct DriveUnsynced {
    std::string folder;
    std::string reason;
};

} // namespace report

using PassReport =
    std::variant<report::NoDebugFile, report::DebugFileUnopened, report::DebugFileUnwritten,
                 report::NoOutputFolder, report::OutputFolderMissing, report::DatabaseUnopened,
                 report::DatabaseUnread, report::PassBroken, report::FolderNamedByPath,
                 report::RecordIgnored, report::RecordUnkept, report::FolderUnwritable,
                 report::DriveUnsynced>;

// Words a report for the user.
using PassWording = std::function<std::string(const PassReport& report)>;

} // namespace quorvane
