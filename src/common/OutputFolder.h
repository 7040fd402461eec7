#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace quorvane {

// The folder a generation pass writes its prompts into, opened once when
// the pass starts. Every file of the pass is created, checked, renamed and
// cleaned up relative to this descriptor, so the pass writes into the
// folder it started with even when its path is made to lead elsewhere (the
// folder swapped for a link mid-pass). A path that is a link is followed
// once, here; resolved() says where it led.
//
// It also knows the file names the folder holds as the player's FAT drive
// sees them: names equal after FAT's case folding are one file, and such a
// file keeps the spelling it already has (see lookUp()).
class OutputFolder {
public:
    // Opens `path` as a folder. Throws FileError naming it.
    explicit OutputFolder(std::filesystem::path path);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    int descriptor() const { return m_fd; }
    // The path as it was given, and the folder it led to when opened.
    const std::filesystem::path& typed() const { return m_typed; }
    const std::filesystem::path& resolved() const { return m_resolved; }

    // Whether `name` may be created here: 0, or ENAMETOOLONG when the name
    // passes a FAT long name's 255 UTF-16 units, the file system's own
    // name limit, or makes the whole path longer than the system takes.
    int refusal(const std::string& name) const;

    // The spelling under which the file that `name` names is kept: that of
    // a file already in the folder (or made earlier in this pass) whose
    // name is equal after case folding, else `name` itself. And whether the
    // folder may hold such a file at all: false only when every name of the
    // folder was read at opening and none is `name` to FAT. A file someone
    // else made since is not seen; a Debug Output pass, which makes no file,
    // marks existing prompts with it without asking the file system for
    // every name.
    struct Spelling {
        std::string name;
        bool mayExist = true;
    };
    Spelling lookUp(const std::string& name) const;
    // Records that the pass makes a file of this spelling.
    void remember(const std::string& name);

    // Whether `name` here is a regular file that can be opened for reading.
    bool holdsReadable(const std::string& name) const;
    // Whether the folder is still there (not removed since it was opened).
    bool stillThere() const;
    // Whether this process may create files in it.
    bool writable() const;

    // Puts everything written to the folder's file system on the device:
    // 0, or the errno of the failure.
    int sync() const;

private:
    void readNames();

    std::filesystem::path m_typed;
    std::filesystem::path m_resolved;
    int m_fd = -1;
    // Folded name -> the spelling on the drive. Bounded by the entries a
    // FAT32 folder can hold at most, so a huge folder elsewhere costs no
    // more memory; names past the bound are only found by their exact
    // spelling.
    std::unordered_map<std::string, std::string> m_spellings;
    // Every name of the folder is in m_spellings.
    bool m_listedWhole = false;
};

} // namespace quorvane
