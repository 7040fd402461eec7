#pragma once

#include "ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quorvane {

// Converts an engine's 16-bit mono audio to another sample rate (libsoxr),
// handing the result on as float samples in -1..1.
class SampleRateConverter {
public:
    using Output = std::function<HRESULT(const float* samples, std::size_t count)>;

    SampleRateConverter(double inputRate, double outputRate, Output output);
    ~SampleRateConverter();
    SampleRateConverter(const SampleRateConverter&) = delete;
    SampleRateConverter& operator=(const SampleRateConverter&) = delete;

    // E_OUTOFMEMORY when the converter could not be set up.
    HRESULT status() const { return m_status; }
    HRESULT write(const std::int16_t* samples, std::size_t count);
    // Hands on what the converter still holds; call once at the end.
    HRESULT flush();

private:
    HRESULT process(const std::int16_t* samples, std::size_t count);

    struct SoxrDeleter {
        void operator()(void* soxr) const;
    };
    std::unique_ptr<void, SoxrDeleter> m_soxr; // null when the rates are equal
    Output m_output;
    std::vector<float> m_buffer;
    double m_ratio;
    HRESULT m_status = S_OK;
};

} // namespace quorvane
