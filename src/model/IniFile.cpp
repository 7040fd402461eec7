/*
 * Reads and edits an INI file as a list of text lines, so comments, blank lines and the order of
 * keys survive a change. load() and loadKeys() share read(), which enforces the size limits and
 * passes each decoded line to a callback that decides what to keep. Lookups scan the lines anew
 * each time, comparing section and key names without regard to ASCII case. Writes change the lines
 * in memory, and nothing reaches the disk until save(). An object from loadKeys() holds only part
 * of its file and cannot be saved.
 */
#include "IniFile.h"

#include "common/Characters.h"
#include "common/FileError.h"
#include "common/LineReader.h"
#include "common/ReplacingFile.h"
#include "common/TextEncoding.h"
#include "common/TextFile.h"
#include "device/CatalogueFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <sys/stat.h>
#include <string_view>
#include <utility>

namespace quorvane {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool isBlank(std::string_view line) {
    return trim(line).empty();
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> sectionNameOf(std::string_view line) {
    // Text after the first ']' is ignored, so "[A] x" names section "A". A line with '[' but no
    // ']' is no section and may still be read as a key.
    const std::string_view text = trim(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(text.substr(1, close - 1));
}

bool isComment(std::string_view line) {
    const std::string_view text = trim(line);
    return !text.empty() && text.front() == ';';
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<std::string_view> keyOf(std::string_view line) {
    // Sections are ruled out first, so "[a]=b" is never taken for a key.
    if (isComment(line) || sectionNameOf(line))
        return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = trim(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return key;
}

// Expects a line that keyOf() accepted. The first '=' divides it, so "a=b=c" has the value "b=c".
std::string_view valueOf(std::string_view line) {
    return trim(line.substr(line.find('=') + 1));
}

// A line break inside a name or value would turn one entry into several lines when the file is
// next read.
std::string withoutLineBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// GetPrivateProfileInt's reading: blanks, a sign, decimal digits up to the
// first non-digit; no digits give 0.
int parseProfileInt(std::string_view text) {
    std::size_t pos = text.find_first_not_of(kBlanks);
    if (pos == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    long long magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        // Holding the magnitude at 2147483648 after each digit keeps the next multiplication
        // within long long, however many digits follow. That is one above INT_MAX so that
        // "-2147483648" comes out exact; the same digits without the sign are clamped to
        // 2147483647.
        magnitude = std::min(magnitude, static_cast<long long>(INT_MAX) + 1);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

[[noreturn]] void throwTooLarge(const std::filesystem::path& path, const char* action) {
    // fromErrno() takes its reason from errno, and no system call has failed here to set it.
    errno = EFBIG;
    throw FileError::fromErrno(path, action);
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : m_path(std::move(path)) {}

template <typename Keep> IniFile IniFile::read(const std::filesystem::path& path, Keep keep) {
    IniFile file(path);
    std::error_code error;
    // A file that does not exist gives an empty object that can be filled and saved. If the check
    // itself fails, the code goes on to open the file, so the problem is not mistaken for absence.
    if (!std::filesystem::exists(path, error) && !error)
        return file;
    TextFile stream = TextFile::openForReading(path);
    struct stat status {};
    // Asks the open stream rather than the path, so the size belongs to the very file about to be
    // read.
    if (::fstat(::fileno(stream.stream()), &status) == 0 &&
        static_cast<std::uint64_t>(status.st_size) > kLargestFile)
        throwTooLarge(path, "read");
    // The file may come from anywhere: a line is held to the catalogue's
    // limit, and the whole file to kLargestFile, even when it grows while
    // it is read.
    LineReader reader(stream.stream(), kCatalogueLineLimit, path, LineReader::Overflow::Drop);
    std::string line;
    bool first = true;
    while (reader.readLine(line)) {
        if (reader.bytesRead() > kLargestFile)
            throwTooLarge(path, "read");
        // The mark can only stand at the start of the file; left in, it would hide a '[' and the
        // first section would not be recognised.
        if (first && line.starts_with(kUtf8Bom))
            line.erase(0, kUtf8Bom.size());
        first = false;
        std::string decoded = decodeText(line);
        keep(file, decoded);
    }
    return file;
}

IniFile IniFile::load(const std::filesystem::path& path) {
    return read(path,
                [](IniFile& file, std::string& line) { file.m_lines.push_back(std::move(line)); });
}

IniFile IniFile::loadKeys(const std::filesystem::path& path, const std::string& section,
                          const std::vector<std::string>& keys) {
    // Both variables carry state from one line to the next, as the callback sees a single line at
    // a time.
    bool inSection = false;
    std::vector<bool> found(keys.size(), false);
    IniFile file = read(path, [&](IniFile& into, std::string& line) {
        if (const auto name = sectionNameOf(line)) {
            inSection = equalsIgnoringAsciiCase(*name, section);
            // Only the first matching header is kept. Keys from a later section of the same name
            // are gathered under it, where findKey() still finds them.
            if (inSection && into.m_lines.empty())
                into.m_lines.push_back(std::move(line));
            return;
        }
        const auto key = inSection ? keyOf(line) : std::nullopt;
        if (!key)
            return;
        // The first line with a key wins and later ones are skipped, which matches what findKey()
        // would return from the whole file.
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!found[i] && equalsIgnoringAsciiCase(*key, keys[i])) {
                found[i] = true;
                into.m_lines.push_back(std::move(line));
                // `key` points into the line that has just been moved away, so the loop must not
                // compare it again.
                return;
            }
    });
    file.m_onlyKnownKeys = true;
    return file;
}

std::optional<std::size_t> IniFile::findSection(const std::string& section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionNameOf(m_lines[i]);
        if (name && equalsIgnoringAsciiCase(*name, section))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::findKey(const std::string& section,
                                            const std::string& key) const {
    // The flag is set anew at each header, so a section that appears twice is searched in both
    // places.
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto name = sectionNameOf(m_lines[i])) {
            inSection = equalsIgnoringAsciiCase(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        const auto lineKey = keyOf(m_lines[i]);
        if (lineKey && equalsIgnoringAsciiCase(*lineKey, key))
            return i;
    }
    return std::nullopt;
}

std::size_t IniFile::endOfSection(std::size_t sectionLine) const {
    std::size_t lastContent = sectionLine;
    for (std::size_t i = sectionLine + 1; i < m_lines.size() && !sectionNameOf(m_lines[i]); ++i) {
        if (!isBlank(m_lines[i]))
            lastContent = i;
    }
    return lastContent + 1;
}

int IniFile::GetProfileInt(const std::string& section, const std::string& key,
                           int defaultValue) const {
    const auto line = findKey(section, key);
    if (!line)
        return defaultValue;
    const std::string_view value = valueOf(m_lines[*line]);
    // A key with nothing after '=' gives the default, whereas text without leading digits, such as
    // "abc", gives 0.
    return value.empty() ? defaultValue : parseProfileInt(value);
}

std::string IniFile::GetProfileString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const {
    const auto line = findKey(section, key);
    // Unlike GetProfileInt(), a key that is present but empty gives the empty string, not the
    // default.
    return line ? std::string(valueOf(m_lines[*line])) : defaultValue;
}

void IniFile::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    WriteProfileString(section, key, std::to_string(value));
}

void IniFile::WriteProfileString(const std::string& section, const std::string& key,
                                 const std::string& value) {
    // Cleaned before the lookup, so the search uses the same names that would be written.
    const std::string cleanSection = withoutLineBreaks(section);
    const std::string cleanKey = withoutLineBreaks(key);
    const std::string cleanValue = withoutLineBreaks(value);
    if (const auto line = findKey(cleanSection, cleanKey)) {
        // Keep the key as the file spells it; only the value changes.
        m_lines[*line] = std::string(*keyOf(m_lines[*line])) + "=" + cleanValue;
        return;
    }
    const std::string newLine = cleanKey + "=" + cleanValue;
    // Without a matching key, the new line joins the first section of that name; if there is none,
    // a header and the key are added at the end.
    if (const auto sectionLine = findSection(cleanSection)) {
        const std::size_t at = endOfSection(*sectionLine);
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), newLine);
        return;
    }
    m_lines.push_back("[" + cleanSection + "]");
    m_lines.push_back(newLine);
}

std::string IniFile::text() const {
    std::string result;
    for (const std::string& line : m_lines) {
        result += line;
        result += '\n';
    }
    return result;
}

void IniFile::save() const {
    // The lines loadKeys() left out are not in memory, and saving replaces the whole file.
    if (m_onlyKnownKeys)
        throw std::logic_error("saving the known keys alone would lose the file's other lines");
    const std::string document = text();
    // Never a file that load() would refuse.
    if (document.size() > kLargestFile)
        throwTooLarge(m_path, "write");
    try {
        // Writing goes to a replacement that takes effect at commit(), and throughLink() resolves
        // a link so that its target is replaced, not the link.
        ReplacingFile file(ReplacingFile::throughLink(m_path), ReplacingFile::Durability::Synced);
        file.write(document);
        file.commit();
    } catch (const FileError& error) {
        // Named as the user knows it, not as the link leads.
        errno = error.errorNumber();
        throw FileError::fromErrno(m_path, "write");
    }
}

} // namespace quorvane
