#pragma once

#include "ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorvane {

// A playback connection to the sound server (libpulse-simple) in one PCM
// format. Playing without a reachable server fails with a code; nothing waits
// for a server that is not there.
class PulsePlayer {
public:
    PulsePlayer();
    ~PulsePlayer();
    PulsePlayer(const PulsePlayer&) = delete;
    PulsePlayer& operator=(const PulsePlayer&) = delete;

    // Connects to the default output. On failure `reason` holds the server's text.
    HRESULT open(int sampleRate, int channels, int bitsPerSample, std::string& reason);
    bool isOpen() const { return m_connection != nullptr; }
    HRESULT write(const std::int16_t* interleaved, std::size_t frames);
    // Waits until everything written has been played.
    HRESULT drain();
    void close();

private:
    struct ConnectionDeleter {
        void operator()(void* connection) const;
    };
    std::unique_ptr<void, ConnectionDeleter> m_connection;
    int m_channels = 1;
    int m_bits = 16;
    std::vector<unsigned char> m_bytes;
};

// The code for a sound server that cannot be reached or stopped playing.
HRESULT soundServerFailure();

} // namespace quorvane
