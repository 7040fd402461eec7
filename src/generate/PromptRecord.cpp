#include "PromptRecord.h"

#include "common/FatName.h"
#include "common/FileError.h"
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

constexpr std::string_view kFirstLine = "quorvane prompt record 1";
constexpr std::string_view kFolderKey = "folder ";
constexpr std::string_view kEndKey = "end ";
constexpr std::int64_t kFatTimeStepNs = 2'000'000'000;

// A TAB, a line end or a backslash inside a field (a rule may put them
// into a text) is written as \t, \n, \r or \\, so each prompt is one line.
std::string escaped(std::string_view text) {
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
        case '\\':
            out += "\\\\";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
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

template <typename T> bool parseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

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

bool isFingerprint(std::string_view text) {
    return text.size() == 16 &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A prompt's file name as this program writes it: one name in the folder.
bool isPromptName(std::string_view name) {
    return name.size() > 4 && name.ends_with(".wav") && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<RecordedPrompt> parsePrompt(std::string_view line) {
    // An older version wrote six fields, without the settings.
    const auto fields = fieldsOf(line);
    if (fields.size() != 6 && fields.size() != 7)
        return std::nullopt;
    RecordedPrompt prompt;
    auto name = unescaped(fields[0]);
    auto voice = unescaped(fields[4]);
    auto text = unescaped(fields[5]);
    if (!name || !isPromptName(*name) || !isFingerprint(fields[1]) ||
        !parseNumber(fields[2], prompt.size) || !parseNumber(fields[3], prompt.mtimeNs) || !voice ||
        !text)
        return std::nullopt;
    prompt.fileName = std::move(*name);
    prompt.fingerprint = std::string(fields[1]);
    prompt.voice = std::move(*voice);
    prompt.text = std::move(*text);
    if (fields.size() == 7) {
        auto settings = unescaped(fields[6]);
        if (!settings)
            return std::nullopt;
        prompt.settings = std::move(*settings);
    }
    return prompt;
}

// The whole of a regular file of at most `limit` bytes; nothing, with
// `problem` set, for anything else. A missing file is no problem.
std::optional<std::string> readBounded(const fs::path& file, std::uintmax_t limit,
                                       std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            problem = std::string("it cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        problem = "it is larger than any record this program writes";
    } else {
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t got = 0;
        for (ssize_t n; got < bytes.size(); got += static_cast<std::size_t>(n)) {
            n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                n = 0;
                continue;
            }
            if (n <= 0) {
                if (n < 0)
                    problem = std::string("it cannot be read: ") + std::strerror(errno);
                break;
            }
        }
        if (got > limit)
            problem = "it is larger than any record this program writes";
        bytes.resize(got);
    }
    ::close(fd);
    if (!problem.empty())
        return std::nullopt;
    return bytes;
}

} // namespace

fs::path PromptRecord::cacheFolder() {
    // A relative XDG path is invalid by the base-directory rules, and would
    // follow the working folder.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return fs::path(cache) / "quorvane";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return fs::path(home) / ".cache" / "quorvane";
    return {};
}

fs::path PromptRecord::fileFor(const std::string& identity) {
    const fs::path folder = cacheFolder();
    if (folder.empty())
        return {};
    // The identity holds a path; its digest makes a file name of it. The
    // record repeats the identity, so a clash is found on reading.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : identity) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    char name[40];
    std::snprintf(name, sizeof name, "prompts-%016llx.txt", static_cast<unsigned long long>(hash));
    return folder / name;
}

PromptRecord PromptRecord::load(const fs::path& file, const std::string& identity,
                                std::string& problem) {
    problem.clear();
    PromptRecord record(identity);
    const auto bytes = readBounded(file, kMaxFileBytes, problem);
    if (!bytes)
        return record;
    std::string_view rest = *bytes;
    std::size_t lineNumber = 0;
    bool ended = false;
    std::size_t ends = 0;
    auto fail = [&](const std::string& why) {
        problem = why + " (line " + std::to_string(lineNumber) + ")";
        return PromptRecord(identity);
    };
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        if (newline == std::string_view::npos)
            return fail("it is cut short");
        const std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline + 1);
        ++lineNumber;
        if (ended)
            return fail("it goes on after its end");
        if (lineNumber == 1) {
            if (line != kFirstLine)
                return fail("it is not a prompt record of this program");
        } else if (lineNumber == 2) {
            const auto folder = line.starts_with(kFolderKey)
                                    ? unescaped(line.substr(kFolderKey.size()))
                                    : std::nullopt;
            if (!folder || *folder != identity)
                return fail("it is the record of another folder");
        } else if (line.starts_with(kEndKey)) {
            if (!parseNumber(line.substr(kEndKey.size()), ends) || ends != record.size())
                return fail("its count does not match its prompts");
            ended = true;
        } else {
            auto prompt = parsePrompt(line);
            if (!prompt)
                return fail("a line is not a prompt");
            if (record.find(prompt->fileName) != nullptr)
                return fail("a prompt is listed twice");
            if (record.size() >= kMaxPrompts)
                return fail("it lists more prompts than a folder of the drive holds");
            record.put(std::move(*prompt));
        }
    }
    if (!ended)
        return fail("it is cut short");
    return record;
}

void PromptRecord::save(const fs::path& file) const {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
        throw FileError(file.parent_path(), error.value(), "Unable to create the folder");
    std::string bytes =
        std::string(kFirstLine) + "\n" + std::string(kFolderKey) + escaped(m_identity) + "\n";
    for (const auto& [folded, prompt] : m_prompts)
        bytes += escaped(prompt.fileName) + '\t' + prompt.fingerprint + '\t' +
                 std::to_string(prompt.size) + '\t' + std::to_string(prompt.mtimeNs) + '\t' +
                 escaped(prompt.voice) + '\t' + escaped(prompt.text) + '\t' +
                 escaped(prompt.settings) + '\n';
    bytes += std::string(kEndKey) + std::to_string(m_prompts.size()) + "\n";

    std::string temporary = file.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw FileError::fromErrno(file, "Unable to write");
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so that a crash never leaves a record
    // that names prompts but is empty or half there.
    written = written && ::fsync(fd) == 0;
    const int savedErrno = errno;
    written = (::close(fd) == 0) && written;
    if (written && ::rename(temporary.c_str(), file.c_str()) == 0)
        return;
    const FileError failure(file, errno != 0 ? errno : savedErrno, "Unable to write");
    ::unlink(temporary.c_str());
    throw failure;
}

const RecordedPrompt* PromptRecord::find(std::string_view fileName) const {
    const auto found = m_prompts.find(FatName::folded(fileName));
    return found == m_prompts.end() ? nullptr : &found->second;
}

void PromptRecord::put(RecordedPrompt prompt) {
    std::string key = FatName::folded(prompt.fileName);
    m_prompts.insert_or_assign(std::move(key), std::move(prompt));
}

void PromptRecord::erase(std::string_view fileName) {
    if (const auto found = m_prompts.find(FatName::folded(fileName)); found != m_prompts.end())
        m_prompts.erase(found);
}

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
    return recorded.size == file.size && apart < kFatTimeStepNs && apart > -kFatTimeStepNs;
}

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
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileFacts{static_cast<std::uint64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                         info.st_mtim.tv_nsec};
}

PromptRecord::Kept PromptRecord::openFor(const std::filesystem::path& folder,
                                         const std::string& outputDir) {
    const std::string identity = FolderIdentity::of(folder);
    Kept kept{PromptRecord(identity), fileFor(identity), {}};
    if (kept.file.empty())
        return kept;
    std::string why;
    kept.record = load(kept.file, identity, why);
    if (!why.empty())
        kept.problem = "The record of the prompts in " + outputDir + " (" + kept.file.string() +
                       ") is ignored: " + why + ".\nPrompts made before count as made elsewhere.";
    return kept;
}

} // namespace quorvane
