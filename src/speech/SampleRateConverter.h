#pragma once

#include "ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quorvane {

// Converts an engine's 16-bit mono audio to another sample rate (libsoxr),
// handing the result on as 16-bit samples. Converters are made and dropped
// on the engine thread only, which keeps set-up filters for reuse.
class SampleRateConverter {
public:
    using Output = std::function<HRESULT(const std::int16_t* samples, std::size_t count)>;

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

    // Hands the converter back for reuse by a later rendering at the same rates.
    struct SoxrDeleter {
        SoxrDeleter() noexcept {}
        SoxrDeleter(double in, double out) noexcept : inputRate(in), outputRate(out) {}
        void operator()(void* soxr) const;
        double inputRate = 0;
        double outputRate = 0;
    };
    std::unique_ptr<void, SoxrDeleter> m_soxr; // null when the rates are equal
    Output m_output;
    double m_ratio;
    HRESULT m_status = S_OK;
};

} // namespace quorvane
