/*
 * Builds PCM wave descriptions and pairs a format id with an owned copy of one; copying and
 * clearing both go through assign().
 */
#include "StreamFormat.h"

namespace quorvane {

WaveFormatEx pcmWaveFormat(std::uint32_t samplesPerSec, std::uint16_t channels,
                           std::uint16_t bitsPerSample) {
    WaveFormatEx wave;
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = channels;
    wave.nSamplesPerSec = samplesPerSec;
    wave.wBitsPerSample = bitsPerSample;
    // Bytes per frame across all channels: 2 channels of 16 bits give 4, so 44100 Hz yields 176400
    // bytes per second.
    wave.nBlockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    wave.nAvgBytesPerSec = samplesPerSec * wave.nBlockAlign;
    wave.cbSize = 0;
    return wave;
}

StreamFormat::StreamFormat(const FormatId& id, const WaveFormatEx* wave) {
    assign(id, wave);
}

StreamFormat::StreamFormat(const StreamFormat& other) {
    assign(other.m_formatId, other.waveFormat());
}

StreamFormat& StreamFormat::operator=(const StreamFormat& other) {
    // assign() frees the old description before copying from the pointer, which on self-assignment
    // would be that same description.
    if (this != &other)
        assign(other.m_formatId, other.waveFormat());
    return *this;
}

void StreamFormat::assign(const FormatId& id, const WaveFormatEx* wave) {
    m_wave.reset();
    m_formatId = id;
    if (wave != nullptr)
        m_wave = std::make_unique<WaveFormatEx>(*wave);
}

void StreamFormat::clear() {
    assign(GUID_NULL, nullptr);
}

} // namespace quorvane
