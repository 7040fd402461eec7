/*
 * Stores what is known of each prompt as one TAB-separated line in a text file per output folder,
 * and compares it with the files the folder holds. openFor() ties the parts together: it derives
 * the file's name from the folder's identity, loads the record, and lets markUnknown() overlay the
 * names a journal still holds. In memory the prompts sit in a map keyed by folded file name, which
 * find(), put() and erase() share. save() writes the current format with a closing count, and
 * load() accepts that format and the previous one, giving up the whole record at the first bad
 * line.
 */
#include "PromptRecord.h"

#include "PassLock.h"
#include "PromptJournal.h"

#include "common/DescriptorIo.h"
#include "common/FatName.h"
#include "common/FileError.h"
#include "common/FolderListing.h"
#include "common/TextLines.h"
#include "common/Hash64.h"
#include "common/KillPoint.h"
#include "common/ReplacingFile.h"
#include "device/FolderIdentity.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Version 1 had no content hash; its records are read still.
constexpr std::string_view kFirstLineV1 = "quorvane prompt record 1";
constexpr std::string_view kFirstLine = "quorvane prompt record 2";
// Cannot be mistaken for a digest, which has exactly 16 characters.
constexpr std::string_view kUnknown = "-";
constexpr std::string_view kFolderKey = "folder ";
constexpr std::string_view kEndKey = "end ";
constexpr std::int64_t kFatTimeStepNs = 2'000'000'000;

// The number must fill the whole field: "12x", an empty field and a value too large for T are
// refused. A minus sign passes only for a signed T, so a time may be negative but a size may not.
template <typename T> bool parseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Keeps empty fields, so that the count stays meaningful: "a", TAB, TAB, "b" gives three fields,
// and an empty line gives one. The views point into `line` and live no longer than its bytes.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

bool isDigest(std::string_view text) {
    return text.size() == 16 &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A digest, or "-" for one not known (empty in memory).
bool parseDigest(std::string_view text, std::string& digest) {
    if (text == kUnknown) {
        digest.clear();
        return true;
    }
    // Assigned before the check, so after a false return `digest` holds the bad text and must not
    // be used.
    digest = std::string(text);
    return isDigest(text);
}

std::string digestField(const std::string& digest) {
    return digest.empty() ? std::string(kUnknown) : digest;
}

// Version 1: name, fingerprint, size, time, voice, text. Version 2 has the
// content hash after the time and the other settings the prompt was made
// with (recordedSettingsText) at the end, and "-" for a digest not known.
std::optional<RecordedPrompt> parsePrompt(std::string_view line, int version) {
    const auto fields = fieldsOf(line);
    const std::size_t count = version == 1 ? 6 : 8;
    if (fields.size() != count)
        return std::nullopt;
    RecordedPrompt prompt;
    // The content hash at index 4 moves the voice from 4 to 5 in version 2, and the text, which
    // follows the voice, from 5 to 6.
    const std::size_t voiceField = version == 1 ? 4 : 5;
    auto name = PromptRecord::unescaped(fields[0]);
    auto voice = PromptRecord::unescaped(fields[voiceField]);
    auto text = PromptRecord::unescaped(fields[voiceField + 1]);
    auto settings = version == 1 ? std::optional<std::string>(std::string())
                                 : PromptRecord::unescaped(fields[7]);
    // Version 1 knew no "-", so isDigest() is asked first there; parseDigest() alone would accept
    // it. In version 1 contentHash stays empty, which means not known.
    const bool digests = version == 1 ? isDigest(fields[1]) && parseDigest(fields[1], prompt.fingerprint)
                                      : parseDigest(fields[1], prompt.fingerprint) &&
                                            parseDigest(fields[4], prompt.contentHash);
    // Nothing is moved into the prompt until every field has passed, so a line counts whole or not
    // at all.
    if (!name || !PromptRecord::isPromptName(*name) || !digests ||
        !parseNumber(fields[2], prompt.size) || !parseNumber(fields[3], prompt.mtimeNs) || !voice ||
        !text || !settings)
        return std::nullopt;
    prompt.fileName = std::move(*name);
    prompt.voice = std::move(*voice);
    prompt.text = std::move(*text);
    prompt.settings = std::move(*settings);
    return prompt;
}

// "prompts-<16 hex digits>" followed by `ending`: the digest, or nothing.
std::optional<std::string_view> digestOfName(std::string_view name, std::string_view ending) {
    constexpr std::string_view kStart = "prompts-";
    // The exact length is compared first, which keeps the substr below in range. With the ending
    // ".txt" a name must have 8 + 16 + 4 = 28 characters.
    if (name.size() != kStart.size() + 16 + ending.size() || !name.starts_with(kStart) ||
        !name.ends_with(ending))
        return std::nullopt;
    const std::string_view digest = name.substr(kStart.size(), 16);
    return isDigest(digest) ? std::optional(digest) : std::nullopt;
}

bool isUniqueLetters(std::string_view letters) {
    return letters.size() == 6 &&
           letters.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                     "0123456789") == std::string_view::npos;
}

// The digest of a record temporary's folder: "prompts-<digest>.txt.XXXXXX"
// (mkstemp's, of older versions) or
// ".prompts-<digest>.txt.quorvane-XXXXXX.tmp" (ReplacingFile's).
std::optional<std::string_view> digestOfTemporary(std::string_view name) {
    constexpr std::string_view kRecordEnding = ".txt";
    constexpr std::string_view kMarker = ".quorvane-";
    constexpr std::string_view kTemporaryEnding = ".tmp";
    // The leading dot tells the two forms apart. This form is peeled from both ends:
    // ".prompts-<digest>.txt.quorvane-Ab12Cd.tmp" loses ".", ".tmp", "Ab12Cd" and ".quorvane-",
    // which leaves "prompts-<digest>.txt" for digestOfName().
    if (name.starts_with('.')) {
        name.remove_prefix(1);
        if (!name.ends_with(kTemporaryEnding))
            return std::nullopt;
        name.remove_suffix(kTemporaryEnding.size());
        if (name.size() < 6 || !isUniqueLetters(name.substr(name.size() - 6)))
            return std::nullopt;
        name.remove_suffix(6);
        if (!name.ends_with(kMarker))
            return std::nullopt;
        name.remove_suffix(kMarker.size());
        return digestOfName(name, kRecordEnding);
    }
    // The length is tested first, because size() - 7 is unsigned and would wrap around for a
    // shorter name. In "prompts-<digest>.txt.Ab12Cd" the character seven from the end is the dot
    // before the six letters.
    if (name.size() < 7 || name[name.size() - 7] != '.' ||
        !isUniqueLetters(name.substr(name.size() - 6)))
        return std::nullopt;
    return digestOfName(name.substr(0, name.size() - 7), kRecordEnding);
}

} // namespace

// A TAB, a line end or a backslash inside a field (a rule may put them
// into a text) is written as \t, \n, \r or \\, so each prompt is one line.
std::string PromptRecord::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        // The backslash has to be escaped too: otherwise a text holding a backslash and the letter
        // t would come back as a TAB.
        case '\\':
            out += "\\\\";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// The inverse of escaped(). A backslash at the very end, or before any character other than t, n,
// r or a backslash, gives nothing, so a damaged field is refused and not read as a different text.
std::optional<std::string> PromptRecord::unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        // Steps onto the character after the backslash; the loop's own increment then passes it.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case 't':
            out.push_back('\t');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case '\\':
            out.push_back('\\');
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The ending is compared by case, so "a.WAV" is refused, and ".wav" alone is too short. Without a
// slash the name cannot lead out of the folder when it is opened relative to it, and a NUL would
// cut it short in c_str().
bool PromptRecord::isPromptName(std::string_view name) {
    return name.size() > 4 && name.ends_with(".wav") && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// `problem` must be empty on entry: the end of the method takes any value in it as a failure of
// this read.
std::optional<std::string> PromptRecord::readBounded(const fs::path& file, std::uintmax_t limit,
                                                    std::optional<RecordProblem>& problem) {
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO without a writer; the S_ISREG
    // check then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            problem = RecordProblem{RecordFault::Unreadable, 0, std::strerror(errno), {}};
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = RecordProblem{RecordFault::NotRegularFile, 0, {}, {}};
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        problem = RecordProblem{RecordFault::TooLarge, 0, {}, {}};
    } else {
        // One byte more than fstat() reported, so that a file that grew in between can be noticed:
        // at exactly `limit` bytes, one further byte makes `got` exceed the limit.
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        const ssize_t count = readUpTo(fd, bytes.data(), bytes.size());
        if (count < 0)
            problem = RecordProblem{RecordFault::Unreadable, 0, std::strerror(errno), {}};
        const std::size_t got = count < 0 ? 0 : static_cast<std::size_t>(count);
        if (got > limit)
            problem = RecordProblem{RecordFault::TooLarge, 0, {}, {}};
        bytes.resize(got);
    }
    ::close(fd);
    if (problem)
        return std::nullopt;
    return bytes;
}

fs::path PromptRecord::cacheFolder() {
    // A relative XDG path is invalid by the base-directory rules, and would
    // follow the working folder.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return fs::path(cache) / "quorvane";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return fs::path(home) / ".cache" / "quorvane";
    return {};
}

fs::path PromptRecord::fileFor(const std::string& identity, std::string_view ending) {
    const fs::path folder = cacheFolder();
    if (folder.empty())
        return {};
    // The identity holds a path; its digest makes a file name of it. The
    // record repeats the identity, so a clash is found on reading.
    return folder / ("prompts-" + Hash64::hexOf(identity) + std::string(ending));
}

// Works without throwing a FileError of its own: with no cache folder, or one that cannot be
// opened, nothing is removed and the count is 0.
std::size_t PromptRecord::removeLeftovers(const std::string& heldIdentity) {
    const fs::path folder = cacheFolder();
    if (folder.empty())
        return 0;
    // Stays empty without an identity, and so equals no digest found below; each leftover then
    // depends on its folder's lock.
    const std::string held = heldIdentity.empty() ? std::string() : Hash64::hexOf(heldIdentity);
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return 0;
    std::size_t removed = 0;
    for (const std::string& name : FolderListing::regularFiles(opened, [](const char* name) {
             return digestOfTemporary(name).has_value();
         })) {
        // The filter accepted this same name, so the optional has a value. The view points into
        // `name`, which lives as long as this turn of the loop.
        const std::string_view digest = *digestOfTemporary(name);
        // A pass that holds that folder may be saving its record right now.
        if (digest != held &&
            !PassLock::isFree(folder / ("prompts-" + std::string(digest) + ".lock")))
            continue;
        // Only files really removed are counted; one that cannot be removed is left without an
        // error.
        if (::unlinkat(opened, name.c_str(), 0) == 0)
            ++removed;
    }
    ::close(opened);
    return removed;
}

PromptRecord PromptRecord::load(const fs::path& file, const std::string& identity,
                                std::optional<RecordProblem>& problem) {
    problem.reset();
    PromptRecord record(identity);
    const auto bytes = readBounded(file, kMaxFileBytes, problem);
    // Covers both a missing file, with `problem` empty, and an unreadable one, with `problem` set.
    // The caller tells them apart by `problem` alone.
    if (!bytes)
        return record;
    std::string_view rest = *bytes;
    std::size_t lineNumber = 0;
    bool ended = false;
    std::size_t ends = 0;
    int version = 2;
    // Returns a fresh record, so the prompts read before the bad line are dropped with it.
    // `lineNumber` is captured by reference and is the count at the time of the failure.
    auto fail = [&](RecordFault fault) {
        problem = RecordProblem{fault, lineNumber, {}, {}};
        return PromptRecord(identity);
    };
    // Unlike the journal's reader, this one does not forgive an unfinished last line: save()
    // replaces the file whole, so a remainder without a line end means damage.
    while (!rest.empty()) {
        const auto taken = takeLine(rest);
        if (!taken)
            return fail(RecordFault::CutShort);
        const std::string_view line = *taken;
        ++lineNumber;
        if (ended)
            return fail(RecordFault::GoesOnAfterEnd);
        if (lineNumber == 1) {
            if (line == kFirstLineV1)
                version = 1;
            else if (line != kFirstLine)
                return fail(RecordFault::NotOurs);
        } else if (lineNumber == 2) {
            const auto folder = line.starts_with(kFolderKey)
                                    ? unescaped(line.substr(kFolderKey.size()))
                                    : std::nullopt;
            if (!folder || *folder != identity)
                return fail(RecordFault::OtherFolder);
        } else if (line.starts_with(kEndKey)) {
            if (!parseNumber(line.substr(kEndKey.size()), ends) || ends != record.size())
                return fail(RecordFault::WrongCount);
            ended = true;
        } else {
            auto prompt = parsePrompt(line, version);
            if (!prompt)
                return fail(RecordFault::NotAPrompt);
            // find() folds the name, so two spellings with the same folded form count as one
            // prompt. put() would silently replace the first with the second.
            if (record.find(prompt->fileName) != nullptr)
                return fail(RecordFault::ListedTwice);
            if (record.size() >= kMaxPrompts)
                return fail(RecordFault::TooManyPrompts);
            record.put(std::move(*prompt));
        }
    }
    // Reached when the lines are whole but the closing one is not there, and for an empty file,
    // where the loop never runs.
    if (!ended)
        return fail(RecordFault::CutShort);
    return record;
}

void PromptRecord::save(const fs::path& file) const {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
        throw FileError(file.parent_path(), error.value(), "Unable to create the folder");
    std::string bytes =
        std::string(kFirstLine) + "\n" + std::string(kFolderKey) + escaped(m_identity) + "\n";
    // The fields follow the order parsePrompt() expects for version 2. A record read as version 1
    // is saved in this form too, with "-" for the content hashes it lacks.
    for (const auto& [folded, prompt] : m_prompts)
        bytes += escaped(prompt.fileName) + '\t' + digestField(prompt.fingerprint) + '\t' +
                 std::to_string(prompt.size) + '\t' + std::to_string(prompt.mtimeNs) + '\t' +
                 digestField(prompt.contentHash) + '\t' + escaped(prompt.voice) + '\t' +
                 escaped(prompt.text) + '\t' + escaped(prompt.settings) + '\n';
    // Lets load() compare the number of prompts it read with the number written.
    bytes += std::string(kEndKey) + std::to_string(m_prompts.size()) + "\n";
    try {
        // Synced before the rename, so that a crash never leaves a record
        // that names prompts but is empty or half there.
        ReplacingFile replacement(file, ReplacingFile::Durability::Synced);
        // The names of a user's music are the user's alone.
        ::fchmod(replacement.descriptor(), 0600);
        replacement.write(bytes);
        killPoint("record-save");
        replacement.commit();
    } catch (const FileError& failure) {
        // Thrown anew with the record's own path, keeping the error number, so the message names
        // the file the caller asked for.
        throw FileError(file, failure.errorNumber(), "Unable to write");
    }
}

// The pointer refers to the entry in the map: put() under the same folded name overwrites what it
// points to, and erase() leaves it dangling.
const RecordedPrompt* PromptRecord::find(std::string_view fileName) const {
    const auto found = m_prompts.find(FatName::folded(fileName));
    return found == m_prompts.end() ? nullptr : &found->second;
}

void PromptRecord::put(RecordedPrompt prompt) {
    // The key is made before the prompt is moved from, as it is derived from its fileName.
    std::string key = FatName::folded(prompt.fileName);
    m_prompts.insert_or_assign(std::move(key), std::move(prompt));
}

// A name that is not recorded is ignored.
void PromptRecord::erase(std::string_view fileName) {
    if (const auto found = m_prompts.find(FatName::folded(fileName)); found != m_prompts.end())
        m_prompts.erase(found);
}

// The pointers refer to the record's own entries, so the record must outlive them and an erased
// prompt must not be reached through them.
std::vector<const RecordedPrompt*> PromptRecord::prompts() const {
    std::vector<const RecordedPrompt*> all;
    all.reserve(m_prompts.size());
    for (const auto& entry : m_prompts)
        all.push_back(&entry.second);
    return all;
}

bool PromptRecord::unchanged(const RecordedPrompt& recorded, const FileFacts& file) {
    // FAT keeps times to two seconds: a time read back after the drive was
    // mounted again may lie up to that much before the one written.
    const std::int64_t apart = recorded.mtimeNs - file.mtimeNs;
    // Both bounds are exclusive: with equal sizes, times 1.5 seconds apart in either direction
    // count as the same, while exactly 2 seconds apart do not.
    return recorded.size == file.size && apart < kFatTimeStepNs && apart > -kFatTimeStepNs;
}

// The order of the tests decides. A missing file is Missing even when recorded, and a file whose
// size or time differs is Edited before its fingerprint is looked at. An entry with an empty
// fingerprint gives Changed against any real one.
PromptState PromptRecord::stateOf(const RecordedPrompt* recorded,
                                  const std::optional<FileFacts>& file,
                                  std::string_view fingerprint) {
    if (!file)
        return PromptState::Missing;
    if (recorded == nullptr)
        return PromptState::Elsewhere;
    if (!unchanged(*recorded, *file))
        return PromptState::Edited;
    return recorded->fingerprint == fingerprint ? PromptState::Current : PromptState::Changed;
}

std::optional<FileFacts> PromptRecord::factsAt(int folderFd, const std::string& name) {
    struct stat info {};
    // A symbolic link is not followed and so is no regular file: the name counts as having no
    // file.
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    // Seconds are widened to 64 bits before they are multiplied: 3 seconds and 5 nanoseconds give
    // 3'000'000'005.
    return FileFacts{static_cast<std::uint64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                         info.st_mtim.tv_nsec};
}

bool PromptRecord::holdsWhatWasWritten(int folderFd, const RecordedPrompt& recorded) {
    // Without a hash there is nothing to compare with, so the answer is no and the file is not
    // even opened.
    if (recorded.contentHash.empty())
        return false;
    const int fd = ::openat(folderFd, recorded.fileName.c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // A different size settles it without reading any content.
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<std::uint64_t>(info.st_size) == recorded.size;
    Hash64 hash;
    std::uint64_t total = 0;
    char buffer[65536];
    while (same) {
        const ssize_t n = readUpTo(fd, buffer, sizeof buffer);
        // Zero is the end of the file and keeps `same`; a negative count is a read error and gives
        // the answer no.
        if (n <= 0) {
            same = n == 0;
            break;
        }
        total += static_cast<std::uint64_t>(n);
        // Stops as soon as the file proves longer than recorded, so one that grows while it is
        // read cannot keep the loop going.
        same = total <= recorded.size;
        hash.add(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    ::close(fd);
    // The total is compared again because the file may have become shorter since fstat().
    return same && total == recorded.size && hash.hex() == recorded.contentHash;
}

void PromptRecord::markUnknown(int folderFd, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const auto facts = factsAt(folderFd, name);
        if (!facts) {
            // With no regular file of that name, an older entry would describe something that is
            // gone.
            erase(name);
            continue;
        }
        // The spelling the folder holds, as a pass would write it again.
        const RecordedPrompt* known = find(name);
        // Starts blank: fingerprint and content hash stay empty, so stateOf() will not call the
        // prompt Current against a real fingerprint, and holdsWhatWasWritten() refuses it. The old
        // text, voice and settings go as well.
        RecordedPrompt unknown;
        unknown.fileName = known != nullptr ? known->fileName : name;
        unknown.size = facts->size;
        unknown.mtimeNs = facts->mtimeNs;
        // Replaces the entry `known` points to; its fileName has been copied by then.
        put(std::move(unknown));
    }
}

PromptRecord::FolderRecord PromptRecord::openFor(const std::filesystem::path& folder,
                                         const std::string& outputDir) {
    const std::string identity = FolderIdentity::of(folder);
    FolderRecord kept{PromptRecord(identity), fileFor(identity), {}};
    // No cache folder means no record: the caller gets an empty one with an empty path and no
    // problem.
    if (kept.file.empty())
        return kept;
    std::optional<RecordProblem> why;
    kept.record = load(kept.file, identity, why);
    // The journal is read only after a load without a problem. PromptJournal::read() clears `why`
    // at its start and would otherwise wipe out the reason load() gave.
    if (!why) {
        const std::vector<std::string> unknown =
            PromptJournal::read(fileFor(identity, ".journal"), identity, why);
        if (!unknown.empty()) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) {
                kept.record.markUnknown(fd, unknown);
                ::close(fd);
            } else {
                // The noted names cannot be compared with the folder, so no entry can be told to
                // be still right, and the whole record is given up below.
                why = RecordProblem{RecordFault::FolderUnreadable, 0, {}, {}};
            }
        }
        // A pass then saves what is known and removes the journal.
        kept.journalTaken = !unknown.empty() || why.has_value();
        // The journal may have failed after the record loaded well. The loaded prompts are then
        // dropped, as any of them could be among the names that could not be read.
        if (why)
            kept.record = PromptRecord(identity);
    }
    if (why)
        kept.problem = report::RecordIgnored{outputDir, kept.file, *why};
    return kept;
}

} // namespace quorvane
