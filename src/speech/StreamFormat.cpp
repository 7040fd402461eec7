#include "StreamFormat.h"

namespace quorvane {

StreamFormat::StreamFormat(const FormatId& id, const WaveFormatEx* wave) {
    assign(id, wave);
}

StreamFormat::StreamFormat(const StreamFormat& other) {
    assign(other.m_formatId, other.waveFormat());
}

StreamFormat& StreamFormat::operator=(const StreamFormat& other) {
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
