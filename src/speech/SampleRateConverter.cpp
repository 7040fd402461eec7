#include "SampleRateConverter.h"

#include <soxr.h>

namespace quorvane {

void SampleRateConverter::SoxrDeleter::operator()(void* soxr) const {
    soxr_delete(static_cast<soxr_t>(soxr));
}

SampleRateConverter::SampleRateConverter(double inputRate, double outputRate, Output output)
    : m_output(std::move(output)), m_ratio(outputRate / inputRate) {
    if (inputRate == outputRate)
        return;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_t soxr = soxr_create(inputRate, outputRate, 1, &error, &io, &quality, nullptr);
    if (error != nullptr || soxr == nullptr)
        m_status = E_OUTOFMEMORY;
    else
        m_soxr.reset(soxr);
}

SampleRateConverter::~SampleRateConverter() = default;

HRESULT SampleRateConverter::write(const std::int16_t* samples, std::size_t count) {
    if (FAILED(m_status))
        return m_status;
    if (count == 0)
        return S_OK;
    if (!m_soxr) {
        m_buffer.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            m_buffer[i] = static_cast<float>(samples[i]) / 32768.0f;
        return m_output(m_buffer.data(), count);
    }
    return process(samples, count);
}

HRESULT SampleRateConverter::flush() {
    if (FAILED(m_status) || !m_soxr)
        return m_status;
    return process(nullptr, 0);
}

// With no input soxr drains what it still holds; it is called until it
// produces nothing more.
HRESULT SampleRateConverter::process(const std::int16_t* samples, std::size_t count) {
    auto* soxr = static_cast<soxr_t>(m_soxr.get());
    const bool draining = samples == nullptr;
    m_buffer.resize(static_cast<std::size_t>(static_cast<double>(count) * m_ratio) + 1024);
    do {
        std::size_t used = 0;
        std::size_t produced = 0;
        if (soxr_process(soxr, samples, count, &used, m_buffer.data(), m_buffer.size(), &produced) !=
            nullptr)
            return E_FAIL;
        if (!draining) {
            samples += used;
            count -= used;
        }
        if (produced > 0) {
            const HRESULT hr = m_output(m_buffer.data(), produced);
            if (FAILED(hr))
                return hr;
        } else if (draining) {
            break;
        }
    } while (draining || count > 0);
    return S_OK;
}

} // namespace quorvane
