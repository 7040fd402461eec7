#include "common/DescriptorIo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace quorvane;

namespace {

volatile std::sig_atomic_t g_interruptions = 0;

void countInterruption(int) {
    g_interruptions = g_interruptions + 1;
}

// A pipe closed on destruction.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0); }
    ~Pipe() {
        for (const int end : ends)
            if (end >= 0)
                ::close(end);
    }
    void closeEnd(int which) { ::close(std::exchange(ends[which], -1)); }
    int ends[2] = {-1, -1};
};

// Reads from `fd` until the writer closes it.
std::string drain(int fd) {
    std::string all;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
        all.append(buffer, static_cast<std::size_t>(count));
    return all;
}

std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

} // namespace

// A write blocked on a full pipe is interrupted by a signal with no bytes
// moved (EINTR, the handler installed without SA_RESTART), and the pipe
// takes only part of the rest at a time: every byte still arrives, in order.
TEST(DescriptorIoTest, WriteAllGoesOnAfterASignalAndShortWrites) {
    struct sigaction action {};
    action.sa_handler = countInterruption;
    sigemptyset(&action.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
    g_interruptions = 0;

    Pipe pipe;
    const std::string bytes = patterned(std::size_t{1} << 20); // larger than the pipe holds
    const pthread_t writer = ::pthread_self();
    std::string received;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::pthread_kill(writer, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        received = drain(pipe.ends[0]);
    });
    const bool written = writeAll(pipe.ends[1], bytes);
    pipe.closeEnd(1);
    reader.join();
    ::sigaction(SIGUSR1, &before, nullptr);

    EXPECT_TRUE(written);
    EXPECT_EQ(g_interruptions, 1);
    EXPECT_EQ(received.size(), bytes.size());
    EXPECT_TRUE(received == bytes);
}

// A peer that has gone is a failure the caller sees, not a SIGPIPE that
// ends the process.
TEST(DescriptorIoTest, SendAllToAClosedPeerFailsWithEpipe) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ::close(ends[1]);
    errno = 0;
    EXPECT_FALSE(sendAll(ends[0], "frame"));
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[0]);
}

TEST(DescriptorIoTest, WriteAllToADescriptorNotOpenForWritingSaysWhy) {
    Pipe pipe;
    errno = 0;
    EXPECT_FALSE(writeAll(pipe.ends[0], "text"));
    EXPECT_EQ(errno, EBADF);
}

// Pieces written apart are read as one, up to the size asked for or the
// end of the file.
TEST(DescriptorIoTest, ReadUpToJoinsPiecesAndStopsAtTheEnd) {
    struct Case {
        std::size_t asked;
        std::string expected;
    };
    const Case cases[] = {
        {4, "abcd"},
        {9, "abcdefghi"},
        {64, "abcdefghi"},
    };
    for (const Case& c : cases) {
        Pipe pipe;
        std::thread writer([&] {
            for (const char* piece : {"abc", "def", "ghi"}) {
                EXPECT_EQ(::write(pipe.ends[1], piece, 3), 3);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            pipe.closeEnd(1);
        });
        std::string buffer(c.asked, '\0');
        const ssize_t count = readUpTo(pipe.ends[0], buffer.data(), buffer.size());
        writer.join();
        ASSERT_GE(count, 0) << c.asked;
        EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(count)), c.expected) << c.asked;
    }
}
