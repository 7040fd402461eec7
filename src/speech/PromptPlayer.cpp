#include "PromptPlayer.h"

#include "PulsePlayer.h"
#include "WaveFileWriter.h"
#include "common/DescriptorIo.h"
#include "common/Translation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {
namespace {

// A tenth of a second per write: a stop is heard that soon.
constexpr int kChunksPerSecond = 10;

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The file's bytes, or nothing with `why` set.
std::optional<std::string> readPromptFile(const std::filesystem::path& path, std::string& why) {
    // O_NOFOLLOW: a link on the drive could lead anywhere; O_NONBLOCK: a FIFO
    // must not hold the window before it is found to be no file.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        why = errno == ELOOP ? translated("PromptPlayer", "it is a link, not a file")
                             : std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? translated("PromptPlayer", "it is a folder")
                                     : translated("PromptPlayer", "it is not a regular file");
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(info.st_size) > WaveFileWriter::kLargestFile) {
        why = filledIn(translated("PromptPlayer", "it is %1 MiB, larger than a prompt can be (%2 MiB)"),
                       {std::to_string(info.st_size >> 20),
                        std::to_string(WaveFileWriter::kLargestFile >> 20)});
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    const ssize_t done = readUpTo(file.fd, bytes.data(), bytes.size());
    if (done < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(done)); // shorter than it was: what is there is played
    return bytes;
}

void playAudio(const WaveAudio& audio, const std::atomic<bool>& stop) {
    PulsePlayer player;
    std::string reason;
    if (FAILED(player.open(audio.sampleRate, audio.channels, 16, reason))) {
        // As for speech: the server's words go where a silent machine is looked into.
        std::fprintf(stderr, "quorvane: no sound output: %s\n", reason.c_str());
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::size_t frames = audio.samples.size() / static_cast<std::size_t>(audio.channels);
    const std::size_t chunk = std::max<std::size_t>(1, static_cast<std::size_t>(audio.sampleRate) /
                                                           kChunksPerSecond);
    for (std::size_t at = 0; at < frames && !stop; at += chunk)
        if (FAILED(player.write(audio.samples.data() + at * static_cast<std::size_t>(audio.channels),
                                std::min(chunk, frames - at))))
            return;
    // The sound server holds seconds of audio, and a drain cannot be stopped:
    // it is waited for in steps while it plays, so a stop is heard at once
    // (leaving drops what was not played yet).
    const auto length = std::chrono::microseconds(frames * 1000000 /
                                                  static_cast<std::size_t>(audio.sampleRate));
    while (!stop && std::chrono::steady_clock::now() < started + length)
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kChunksPerSecond / 2));
    if (!stop)
        player.drain();
}

} // namespace

PromptPlayer::PromptPlayer() = default;

PromptPlayer::~PromptPlayer() {
    stop();
}

void PromptPlayer::stop() {
    if (m_stop)
        *m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_playing = false;
}

std::string PromptPlayer::play(const std::filesystem::path& path) {
    stop();
    std::string why;
    const auto bytes = readPromptFile(path, why);
    if (!bytes)
        return why;
    auto audio = readWaveFile(*bytes, why);
    if (!audio)
        return why;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_playing = true;
    m_thread = std::thread([this, audio = std::move(*audio), stop = m_stop] {
        playAudio(audio, *stop);
        m_playing = false;
    });
    return {};
}

} // namespace quorvane
