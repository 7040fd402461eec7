#pragma once

#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <string_view>

namespace quorvane {

// A new version of a file, written under a hidden temporary name in the same
// folder (".<name>.quorvane-XXXXXX.tmp") and renamed onto the file once
// complete, so that the file's own name only ever holds the old version or
// the whole new one.
// The temporary file is created by mkstemp and written only through the
// descriptor that created it: nothing planted at its name is ever opened,
// and a symbolic link at the target is replaced, not written through.
class ReplacingFile {
public:
    enum class Durability {
        Renamed, // in place once commit() returns; survives the program's end
        Synced,  // file and folder synced as well; survives a power loss
    };

    // Creates the temporary file beside `target`, with the target's
    // permissions when the target is a regular file and those of any new
    // file otherwise. A relative `target` is taken inside the folder open
    // as `folder`, so a pass keeps writing into the folder it opened even
    // when its path is made to lead elsewhere. A target whose name or path
    // is longer than its file system allows, or whose name is longer than
    // a FAT long name (255 UTF-16 units), fails with ENAMETOOLONG before
    // anything is created. Throws FileError naming `target`.
    explicit ReplacingFile(std::filesystem::path target,
                           Durability durability = Durability::Renamed, int folder = AT_FDCWD);
    // Removes the temporary file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The temporary file's descriptor; a writer that wants its own (as
    // libsndfile closes what it is given) duplicates it.
    int descriptor() const { return m_fd; }
    const std::filesystem::path& target() const { return m_target; }
    const std::filesystem::path& temporaryPath() const { return m_temporary; }

    // Writes all of `bytes` at the current position. Throws FileError.
    void write(std::string_view bytes);
    // Closes the temporary file and renames it onto the target. Throws
    // FileError; the temporary file is gone then and the target as it was.
    void commit();

    // What to replace so that a link at `path` (to a file kept with the
    // user's other settings, say) stays a link: the file it leads to; `path`
    // itself when it is no link or where it leads cannot be told.
    static std::filesystem::path throughLink(const std::filesystem::path& path);

    // Removes what a killed process left of replacements in `folder`: hidden
    // regular files named "." + a name ending in `extension` + ".quorvane-"
    // + six letters or digits + ".tmp", exactly as this class names them.
    // Folders, links and any other name stay, among them a user's
    // ".keep.wav.backup" and the ".<name>.XXXXXX" of older versions, which
    // cannot be told from such a file. Gives how many files went; a folder
    // that cannot be read gives 0.
    static std::size_t removeLeftovers(const std::filesystem::path& folder,
                                       std::string_view extension);
    // The same inside the folder open as `folder`; the entries are looked
    // at and removed relative to it, never through a link.
    static std::size_t removeLeftovers(int folder, std::string_view extension);

private:
    // Throws `action`'s failure from errno, without the temporary file.
    [[noreturn]] void fail(const char* action);
    bool temporaryIsStillOurs() const;
    void discard();

    void createTemporary(const std::string& pattern);

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    Durability m_durability;
    int m_folder = -1; // the folder the target is in, open for the file's life
    int m_fd = -1;
};

} // namespace quorvane
