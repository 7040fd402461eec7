#pragma once

#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace quorvane::test {

// Writes `before`, then one line of `length` bytes that ends in `lineEnd`
// (NUL bytes up to it, left as a hole so the file costs no disk), a LF, and
// `after`. Gives the file.
inline std::filesystem::path writeHugeLineFile(const std::filesystem::path& path,
                                               const std::string& before, std::size_t length,
                                               const std::string& lineEnd,
                                               const std::string& after) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path.string());
    const std::string rest = lineEnd + "\n" + after;
    const auto endOffset = static_cast<off_t>(before.size() + length - lineEnd.size());
    const bool written =
        ::pwrite(fd, before.data(), before.size(), 0) == static_cast<ssize_t>(before.size()) &&
        ::pwrite(fd, rest.data(), rest.size(), endOffset) == static_cast<ssize_t>(rest.size());
    ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

} // namespace quorvane::test
