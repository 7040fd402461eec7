#pragma once

#include "ResultCodes.h"

#include <array>
#include <cstdint>
#include <memory>

namespace quorvane {

// A format identifier as the speech layer exchanges it (a GUID).
struct FormatId {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend bool operator==(const FormatId&, const FormatId&) = default;
};

constexpr FormatId GUID_NULL{};
// {C31ADBAE-527F-4FF5-A230-F62BB61FF70C}: wave audio described by a WaveFormatEx.
constexpr FormatId SPDFID_WaveFormatEx{
    0xC31ADBAE, 0x527F, 0x4FF5, {0xA2, 0x30, 0xF6, 0x2B, 0xB6, 0x1F, 0xF7, 0x0C}};
// {7CEEF9F9-3D13-11D2-9EE7-00C04F797396}: a text stream, no wave description.
constexpr FormatId SPDFID_Text{
    0x7CEEF9F9, 0x3D13, 0x11D2, {0x9E, 0xE7, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

// The classic 18-byte wave description, little-endian and packed on disk.
struct WaveFormatEx {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;

    friend bool operator==(const WaveFormatEx&, const WaveFormatEx&) = default;
};

// A PCM wave description; the block size and byte rate follow from the rest.
WaveFormatEx pcmWaveFormat(std::uint32_t samplesPerSec, std::uint16_t channels,
                           std::uint16_t bitsPerSample);

// The format of an audio stream: a format id and, for wave audio, an owned
// wave description. Filling it anew releases the old description first.
class StreamFormat {
public:
    StreamFormat() = default;
    StreamFormat(const FormatId& id, const WaveFormatEx* wave);
    StreamFormat(const StreamFormat& other);
    StreamFormat& operator=(const StreamFormat& other);
    StreamFormat(StreamFormat&&) noexcept = default;
    StreamFormat& operator=(StreamFormat&&) noexcept = default;

    const FormatId& formatId() const { return m_formatId; }
    // The wave description, or null when the format has none.
    const WaveFormatEx* waveFormat() const { return m_wave.get(); }

    void assign(const FormatId& id, const WaveFormatEx* wave);
    void clear();

private:
    FormatId m_formatId = GUID_NULL;
    std::unique_ptr<WaveFormatEx> m_wave;
};

} // namespace quorvane
