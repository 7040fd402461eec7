#pragma once

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace quorvane::test {

// A kind of file that is not a regular file, as a hostile drive may carry
// one under a name the program reads. Reading any of them would block (a
// FIFO without a writer), never end (/dev/zero) or read nothing real.
struct NonRegularFile {
    const char* name; // for test names
    void (*make)(const std::filesystem::path& at);
    const char* reason; // what FileError::reason() says about it
};

inline void PrintTo(const NonRegularFile& kind, std::ostream* out) {
    *out << kind.name;
}

// Puts each kind of file at `at`, creating the folders above it.
inline const std::vector<NonRegularFile>& nonRegularFiles() {
    static const std::vector<NonRegularFile> kinds{
        {"Fifo",
         [](const std::filesystem::path& at) {
             std::filesystem::create_directories(at.parent_path());
             if (mkfifo(at.c_str(), 0600) != 0)
                 throw std::runtime_error("mkfifo failed");
         },
         "Not a regular file"},
        {"LinkToDevNull",
         [](const std::filesystem::path& at) {
             std::filesystem::create_directories(at.parent_path());
             std::filesystem::create_symlink("/dev/null", at);
         },
         "Not a regular file"},
        {"LinkToDevZero",
         [](const std::filesystem::path& at) {
             std::filesystem::create_directories(at.parent_path());
             std::filesystem::create_symlink("/dev/zero", at);
         },
         "Not a regular file"},
        {"Folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at); },
         "Is a directory"},
    };
    return kinds;
}

inline std::string nonRegularFileName(const auto& info) {
    return info.param.name;
}

} // namespace quorvane::test
