#include "PronouncingDictionary.h"

#include "common/FileError.h"
#include "common/TextFile.h"
#include "common/TextLines.h"
#include "common/Translation.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <numeric>

namespace quorvane {
namespace {

// cmudict-0.4.out is about 5 MB; a file many times larger is no dictionary.
constexpr std::size_t kMaxDictionaryBytes = std::size_t{64} << 20;
// Longer words are not kept: no dictionary entry is that long.
constexpr std::size_t kMaxWordBytes = 64;

std::string readBounded(const std::filesystem::path& path) {
    std::optional<std::string> bytes = TextFile::readWhole(path, kMaxDictionaryBytes);
    if (!bytes)
        throw FileError(path, EFBIG,
                        filledIn(translated("PronouncingDictionary",
                                            "%1 is too large to be a pronouncing dictionary"),
                                 {path.string()}));
    return std::move(*bytes);
}

template <typename Each>
void forEachLine(std::string_view text, Each each) {
    while (!text.empty())
        each(takeLineOrRest(text));
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// An entry line starts with the prefix and a quoted word: `("word" ` in the
// dictionary, `(lex.add.entry '("word" ` in cmulex.scm. Other lines (the
// file's header, comments, code) are passed over.
void PronouncingDictionary::addLine(std::string_view line, std::string_view prefix) {
    const std::size_t at = line.find(prefix);
    if (at == std::string_view::npos)
        return;
    line.remove_prefix(at + prefix.size());
    const std::size_t end = line.find('"');
    if (end == 0 || end == std::string_view::npos || end > kMaxWordBytes)
        return;
    m_starts.push_back(static_cast<std::uint32_t>(m_text.size()));
    for (const char c : line.substr(0, end))
        m_text.push_back(lowerAscii(c));
    m_text.push_back('\0');
}

// The words lie in sorted order, each ended by a NUL, and m_starts ends
// with the end of the text: a word's length needs no search for its NUL.
std::string_view PronouncingDictionary::word(std::size_t index) const {
    return std::string_view(m_text.data() + m_starts[index],
                            m_starts[index + 1] - m_starts[index] - 1);
}

// Lays the words out again in sorted order, each once.
void PronouncingDictionary::sortWords() {
    std::vector<std::string_view> words;
    words.reserve(m_starts.size());
    for (const std::uint32_t start : m_starts)
        words.emplace_back(m_text.data() + start);
    std::sort(words.begin(), words.end());
    // Entries that differ only in case, or in part of speech ("a" dt, "a" n), are one word.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::string text;
    text.reserve(m_text.size());
    std::vector<std::uint32_t> starts;
    starts.reserve(words.size() + 1);
    for (const std::string_view word : words) {
        starts.push_back(static_cast<std::uint32_t>(text.size()));
        text.append(word);
        text.push_back('\0');
    }
    starts.push_back(static_cast<std::uint32_t>(text.size()));
    m_text = std::move(text);
    m_starts = std::move(starts);
}

PronouncingDictionary PronouncingDictionary::read(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kCmuFile;
    PronouncingDictionary dictionary;
    {
        const std::string text = readBounded(file);
        dictionary.m_text.reserve(text.size() / 5);
        forEachLine(text, [&](std::string_view line) {
            if (line.starts_with("(\""))
                dictionary.addLine(line, "(\"");
        });
    }
    if (dictionary.m_starts.empty())
        throw FileError(
            file, EINVAL,
            filledIn(translated("PronouncingDictionary", "%1 holds no dictionary entry"),
                     {file.string()}));
    const std::filesystem::path additions = folder / "cmulex.scm";
    if (TextFile::canOpenForReading(additions))
        forEachLine(readBounded(additions), [&](std::string_view line) {
            dictionary.addLine(line, "(lex.add.entry '(\"");
        });
    dictionary.sortWords();
    return dictionary;
}

std::shared_ptr<const PronouncingDictionary> PronouncingDictionary::installed(std::string* why) {
    static std::once_flag once;
    static std::shared_ptr<const PronouncingDictionary> dictionary;
    static std::string reason;
    std::call_once(once, [] {
        const std::filesystem::path folder(kCmuFolder);
        std::error_code error;
        if (!std::filesystem::exists(folder / kCmuFile, error))
            return; // not installed: the reason is the package
        try {
            dictionary = std::make_shared<const PronouncingDictionary>(read(folder));
        } catch (const FileError& failure) {
            reason = failure.what();
        }
    });
    if (why)
        *why = reason;
    return dictionary;
}

bool PronouncingDictionary::contains(std::string_view lowerWord) const {
    std::size_t low = 0;
    std::size_t high = size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = word(middle).compare(lowerWord);
        if (order == 0)
            return true;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

std::size_t PronouncingDictionary::bytesHeld() const {
    return sizeof(*this) + m_text.capacity() + m_starts.capacity() * sizeof(std::uint32_t);
}

} // namespace quorvane
