/*
 * Turns mountinfo text into mount entries, one line at a time. Each line is cut at its spaces
 * first and unescaped afterwards, so an escaped space in a path cannot split a field. The entries
 * own their strings, which lets the reading loop reuse its line buffer.
 */
#include "MountTable.h"

#include "common/LineReader.h"
#include "common/TextFile.h"

namespace quorvane {
namespace {

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes space, TAB, LF and backslash in names as a backslash and
// three octal digits.
std::string unescape(std::string_view field) {
    std::string result;
    result.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a space.
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            result.push_back(static_cast<char>(value));
            i += 3;
        } else {
            result.push_back(field[i]);
        }
    }
    return result;
}

// The fields are views into `line` and must not outlive its text.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

} // namespace

std::optional<MountEntry> MountTable::parseLine(std::string_view line) {
    // id parent major:minor root mount-point options [optional...] - type source super-options
    constexpr std::size_t kRoot = 3, kMountPoint = 4, kFirstOptional = 6;
    const std::vector<std::string_view> fields = splitFields(line);
    // The search starts past the fixed fields, so a mount point named "-" is not taken for the
    // separator.
    std::size_t separator = kFirstOptional;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    // Without optional fields "-" is at 6 and the source at 8, so nine fields are needed. This
    // check also covers the fixed indexes used below.
    if (separator + 2 >= fields.size())
        return std::nullopt;
    return MountEntry{unescape(fields[kMountPoint]), unescape(fields[separator + 2]),
                      unescape(fields[separator + 1]), unescape(fields[kRoot])};
}

MountTable MountTable::read(const std::filesystem::path& path) {
    TextFile file = TextFile::openForReading(path);
    LineReader reader(file.stream(), LineReader::kNoLimit, path);
    MountTable table;
    std::string line;
    while (reader.readLine(line)) {
        if (auto entry = parseLine(line))
            table.m_entries.push_back(std::move(*entry));
    }
    return table;
}

} // namespace quorvane
