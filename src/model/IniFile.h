#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// An INI settings file that behaves like the Win32 private-profile functions:
// section and key names are matched without regard to ASCII case, blanks
// around keys and values are ignored when reading, and every line the
// program does not write (comments, other sections, unknown keys) is kept
// exactly. A key written again replaces its own line; a new key goes after
// the last non-blank line of its section; a new section goes at the end.
// Values are stored as they are, without quoting or escaping.
class IniFile {
public:
    // An empty document that save() writes to `path`.
    explicit IniFile(std::filesystem::path path);

    // Settings take a few hundred bytes; a file larger than this is not
    // settings, and holding its lines would cost many times its size.
    static constexpr std::size_t kLargestFile = 256 * 1024;

    // Reads `path` (UTF-8; a line that is not valid UTF-8 is taken as
    // Windows-1252). A missing file gives an empty document; a file that
    // exists but cannot be read throws FileError, and so does one larger
    // than kLargestFile (EFBIG), of which nothing is kept. A line longer
    // than the catalogue's line limit keeps only its first part.
    static IniFile load(const std::filesystem::path& path);
    // The same, keeping only the first line of each of `keys` in `section`
    // and that section's name: all that reading the settings needs, and
    // never more whatever else the file holds. Such a document cannot be
    // saved, since it lacks the file's other lines.
    static IniFile loadKeys(const std::filesystem::path& path, const std::string& section,
                            const std::vector<std::string>& keys);

    // The value's integer as GetPrivateProfileInt reads it: leading blanks,
    // an optional sign, then decimal digits up to the first non-digit. A
    // value that starts with no digit gives 0; a missing key or an empty
    // value gives `defaultValue`. Values past the int range are clamped.
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const;
    // The value without the blanks around it, or `defaultValue` when the key is missing.
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const;

    // Writes `value` in signed decimal (-5).
    void WriteProfileInt(const std::string& section, const std::string& key, int value);
    // Writes `value` as it is. A line break cannot be stored in one line, so
    // CR and LF in the section, key or value become spaces.
    void WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value);

    // Replaces the file at path() with the document: a temporary file in the
    // same folder is written, synced and renamed over it, so a failure never
    // leaves a half-written settings file. A symbolic link is kept and the
    // file it points to is replaced. Throws FileError with the system's
    // reason, EFBIG for a document larger than load() reads; the old file
    // then stays as it was.
    void save() const;

    const std::filesystem::path& path() const { return m_path; }
    // The document as save() writes it.
    std::string text() const;

private:
    // The first line holding `key` in a section named `section`, if any.
    std::optional<std::size_t> findKey(const std::string& section, const std::string& key) const;
    std::optional<std::size_t> findSection(const std::string& section) const;
    // Where a new key of the section at `sectionLine` goes.
    std::size_t endOfSection(std::size_t sectionLine) const;

    // Gives each line of the file at `path` to `keep`, which takes it (moving
    // it into m_lines) or not. Throws FileError as load() does.
    template <typename Keep> static IniFile read(const std::filesystem::path& path, Keep keep);

    std::filesystem::path m_path;
    std::vector<std::string> m_lines;
    bool m_onlyKnownKeys = false; // made by loadKeys(): not the whole file
};

} // namespace quorvane
