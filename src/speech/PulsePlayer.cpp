/*
 * Plays 16-bit interleaved samples through a libpulse-simple connection, first turning them into
 * the bytes of the format it was opened with. open fixes the channel count and sample width that
 * write later goes by, so writing without a connection fails. A failed write or drain drops the
 * connection, after which isOpen is false and the caller can open it again.
 */
#include "PulsePlayer.h"

#include "SpeechErrors.h"

#include <algorithm>
#include <cmath>
#include <pulse/error.h>
#include <pulse/simple.h>

namespace quorvane {

HRESULT soundServerFailure() {
    return HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
}

void PulsePlayer::ConnectionDeleter::operator()(void* connection) const {
    pa_simple_free(static_cast<pa_simple*>(connection));
}

PulsePlayer::PulsePlayer() = default;
PulsePlayer::~PulsePlayer() = default;

HRESULT PulsePlayer::open(int sampleRate, int channels, int bitsPerSample, std::string& reason) {
    m_connection.reset();
    pa_sample_spec spec{};
    // Widths other than 8 are opened as 16-bit, the same split that write makes.
    spec.format = bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.rate = static_cast<std::uint32_t>(sampleRate);
    spec.channels = static_cast<std::uint8_t>(channels);
    int error = 0;
    pa_simple* connection = pa_simple_new(nullptr, "Quorvane", PA_STREAM_PLAYBACK, nullptr,
                                          "Speech", &spec, nullptr, nullptr, &error);
    if (connection == nullptr) {
        reason = pa_strerror(error);
        return soundServerFailure();
    }
    m_connection.reset(connection);
    m_channels = channels;
    m_bits = bitsPerSample;
    return S_OK;
}

HRESULT PulsePlayer::write(const std::int16_t* interleaved, std::size_t frames) {
    if (!m_connection)
        return soundServerFailure();
    // 100 stereo frames are 200 samples, so 400 bytes at 16 bits and 200 at 8.
    const std::size_t count = frames * static_cast<std::size_t>(m_channels);
    const std::size_t width = m_bits == 8 ? 1 : 2;
    m_bytes.resize(count * width);
    for (std::size_t i = 0; i < count; ++i) {
        const int value = interleaved[i];
        if (m_bits == 8) {
            // The high byte moved up by 128: -32768 gives 0, silence gives 128 and 32767 gives
            // 255.
            m_bytes[i] = static_cast<unsigned char>((value >> 8) + 128); // unsigned 8-bit
        } else {
            m_bytes[2 * i] = static_cast<unsigned char>(value & 0xFF); // little-endian
            m_bytes[2 * i + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
        }
    }
    int error = 0;
    if (pa_simple_write(static_cast<pa_simple*>(m_connection.get()), m_bytes.data(), m_bytes.size(),
                        &error) < 0) {
        close();
        return soundServerFailure();
    }
    return S_OK;
}

// With no connection there is nothing left to play, so that counts as success.
HRESULT PulsePlayer::drain() {
    if (!m_connection)
        return S_OK;
    int error = 0;
    if (pa_simple_drain(static_cast<pa_simple*>(m_connection.get()), &error) < 0) {
        close();
        return soundServerFailure();
    }
    return S_OK;
}

void PulsePlayer::close() {
    m_connection.reset();
}

} // namespace quorvane
