/*
 * Moves whole buffers through a descriptor by repeating system calls that may do only part of the
 * work. Both writers hand putAll a lambda that makes a single call; putAll alone decides between
 * retry, failure and progress.
 */
#include "DescriptorIo.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvane {
namespace {

// `put` makes one write or send call for what is left.
template <typename Put> bool putAll(std::string_view bytes, Put put) {
    while (!bytes.empty()) {
        const ssize_t done = put(bytes);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return false;
        // Zero bytes written sets no errno and could repeat forever, so it becomes a failure with
        // a reason.
        if (done == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

} // namespace

bool writeAll(int fd, std::string_view bytes) {
    return putAll(bytes, [fd](std::string_view rest) {
        return ::write(fd, rest.data(), rest.size());
    });
}

bool sendAll(int fd, std::string_view bytes) {
    return putAll(bytes, [fd](std::string_view rest) {
        return ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
    });
}

ssize_t readUpTo(int fd, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        // With size 10 and a first read of 4, the next asks for 6 bytes at buffer + 4.
        const ssize_t count = ::read(fd, buffer + got, size - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(got);
}

} // namespace quorvane
