#pragma once

#include "PassReport.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// What the program knows of one prompt it wrote.
struct RecordedPrompt {
    std::string fileName; // as the drive holds it, with ".wav"
    // promptFingerprint() of what it was made from; empty when that is not
    // known: a pass that was cut short may have made the file (see
    // PromptJournal). Such a prompt is the program's own, and changed.
    std::string fingerprint;
    std::uint64_t size = 0; // as written
    std::int64_t mtimeNs = 0;
    std::string text;  // the text spoken, after the rules
    std::string voice; // the voice's token id
    // Hash64 of the file's bytes as written; empty when not known (a record
    // of an older version, or a prompt a cut pass may have made).
    std::string contentHash;
    // The other settings it was made with (recordedSettingsText); empty in
    // a record of an older version, which kept only the text and the voice.
    std::string settings;

    bool madeFromKnown() const { return !fingerprint.empty(); }
};

// A file's size and modification time.
struct FileFacts {
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
};

// What a name's prompt is, compared with what would be spoken now.
enum class PromptState : unsigned char {
    Missing,   // no file
    Current,   // made by this program from what would be spoken now
    Changed,   // made by this program, but the text or the voice now differ
    Elsewhere, // a file the record does not know (another computer, an older version)
    Edited,    // recorded, but its size or time differ: someone replaced it
};

// The record of the prompts of one output folder: for each file this
// program wrote, what it was made from and its size and time as written.
// It lives in the user's cache folder, never on the drive (the player reads
// the drive's files as they are), one file per output folder, named after
// the folder's identity (FolderIdentity), so that the same cartridge
// mounted elsewhere finds its record.
class PromptRecord {
public:
    // The file of the record for a folder of this identity; empty when the
    // user has no cache folder (no HOME). With another `ending`, the file
    // of that name kept beside it: ".lock" (PassLock), ".journal"
    // (PromptJournal).
    static std::filesystem::path fileFor(const std::string& identity,
                                         std::string_view ending = ".txt");
    // Removes what a save killed halfway left in the cache folder: the
    // temporary files of records ("prompts-<digest>.txt.XXXXXX" of older
    // versions, ".prompts-<digest>.txt.quorvane-XXXXXX.tmp" of ReplacingFile)
    // of folders no pass holds now, or of the folder `heldIdentity` whose
    // pass calls this. Gives how many went.
    static std::size_t removeLeftovers(const std::string& heldIdentity = {});
    // $XDG_CACHE_HOME/quorvane, or ~/.cache/quorvane.
    static std::filesystem::path cacheFolder();

    explicit PromptRecord(std::string identity = {}) : m_identity(std::move(identity)) {}

    // Reads the record of `identity` from `file`. A missing file is an
    // empty record. A file that is not a whole record of this folder
    // (damaged, cut short, too large, another folder's) gives an empty
    // record too, and `problem` says why.
    static PromptRecord load(const std::filesystem::path& file, const std::string& identity,
                             std::optional<RecordProblem>& problem);
    // The record of the output folder at `folder` (shown to the user as
    // `outputDir`) and the file it is kept in, empty without a cache folder.
    // A record that cannot be used gives an empty one, and `problem` says
    // why. The prompts a cut pass noted in its journal
    // (PromptJournal) are taken as made from what is not known.
    struct FolderRecord;
    static FolderRecord openFor(const std::filesystem::path& folder, const std::string& outputDir);
    // Replaces `file` whole: written beside it, synced and renamed over it,
    // so a crash or a power cut leaves the old record or the new one.
    // Throws FileError.
    void save(const std::filesystem::path& file) const;

    const std::string& identity() const { return m_identity; }
    // The prompt recorded under `fileName` as the drive compares names.
    const RecordedPrompt* find(std::string_view fileName) const;
    void put(RecordedPrompt prompt);
    void erase(std::string_view fileName);
    std::size_t size() const { return m_prompts.size(); }
    // Every prompt, in no particular order.
    std::vector<const RecordedPrompt*> prompts() const;

    // The state of a prompt whose file is `file` (none: no file), recorded
    // as `recorded` (null: not recorded), that would now be made with
    // `fingerprint`.
    static PromptState stateOf(const RecordedPrompt* recorded, const std::optional<FileFacts>& file,
                               std::string_view fingerprint);
    // Whether a file still is what was recorded: the same size, and the
    // same time within FAT's two seconds.
    static bool unchanged(const RecordedPrompt& recorded, const FileFacts& file);

    // The size and time of the regular file `name` in the folder `folderFd`.
    static std::optional<FileFacts> factsAt(int folderFd, const std::string& name);
    // Whether the file of `recorded` in `folderFd` holds exactly the bytes
    // this program wrote: its content hash is known and matches. Read
    // whole, so only for the few files about to be removed.
    static bool holdsWhatWasWritten(int folderFd, const RecordedPrompt& recorded);
    // Takes the prompts of `names` (a cut pass's journal) as the program's
    // own, made from what is not known: each that the folder at `folderFd`
    // holds is recorded so with its size and time now, and the others are
    // dropped.
    void markUnknown(int folderFd, const std::vector<std::string>& names);

    // The record's and the journal's way of keeping a field on one line.
    static std::string escaped(std::string_view text);
    static std::optional<std::string> unescaped(std::string_view text);
    // A prompt's file name as this program writes it: one name in the folder.
    static bool isPromptName(std::string_view name);
    // The whole of a regular file of at most `limit` bytes; nothing, with
    // `problem` set, for anything else. A missing file is no problem.
    static std::optional<std::string> readBounded(const std::filesystem::path& file,
                                                  std::uintmax_t limit,
                                                  std::optional<RecordProblem>& problem);

    // Larger records are not read: a FAT32 folder holds fewer files than
    // this, so anything larger is not a record this program wrote.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr std::size_t kMaxPrompts = 70000;

private:
    std::string m_identity;
    // By the name as the drive compares names (FatName::folded).
    std::map<std::string, RecordedPrompt, std::less<>> m_prompts;
};

struct PromptRecord::FolderRecord {
    PromptRecord record;
    std::filesystem::path file;
    // Why the record kept was not used (it is then empty).
    std::optional<report::RecordIgnored> problem;
    // A cut pass's journal was taken into `record`: a pass saves the record
    // and removes the journal.
    bool journalTaken = false;
};

} // namespace quorvane
