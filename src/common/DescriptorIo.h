#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace quorvane {

// Reading and writing through a file descriptor the one way the program
// does it: a call that a signal interrupted (EINTR) is made again, and a
// short read or write goes on from where it stopped, so that no caller
// takes a signal for a failure or a part for the whole.

// Writes all of `bytes` to `fd`. False when that failed, with errno saying
// why (EIO where the system wrote nothing and gave no reason).
bool writeAll(int fd, std::string_view bytes);

// The same through a connected socket, without SIGPIPE when the other end
// has gone: that is a failure (EPIPE) for the caller, not the end of the
// process.
bool sendAll(int fd, std::string_view bytes);

// Reads into `buffer` until it holds `size` bytes or the file ends: the
// count read (less than `size` only at the end), or -1 with errno set.
ssize_t readUpTo(int fd, char* buffer, std::size_t size);

} // namespace quorvane
