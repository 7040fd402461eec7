#include "SampleRateConverter.h"

#include <map>
#include <soxr.h>
#include <utility>

namespace quorvane {
namespace {

// Converted samples, kept between renderings: conversions run on the one
// engine thread, and a buffer freed and allocated anew for every name costs
// more than the conversion.
std::vector<std::int16_t>& conversionBuffer(std::size_t size) {
    thread_local std::vector<std::int16_t> buffer;
    if (buffer.size() < size)
        buffer.resize(size);
    return buffer;
}

using SoxrHandle = std::unique_ptr<void, void (*)(void*)>;

void deleteSoxr(void* soxr) {
    soxr_delete(static_cast<soxr_t>(soxr));
}

// Converters set up earlier, by their pair of rates, ready for the next
// rendering: setting one up designs its filter, which costs as much as
// converting a short name.
std::map<std::pair<double, double>, std::vector<SoxrHandle>>& idleConverters() {
    thread_local std::map<std::pair<double, double>, std::vector<SoxrHandle>> idle;
    return idle;
}

soxr_t makeSoxr(double inputRate, double outputRate) {
    auto& idle = idleConverters()[{inputRate, outputRate}];
    if (!idle.empty()) {
        auto* soxr = static_cast<soxr_t>(idle.back().release());
        idle.pop_back();
        return soxr;
    }
    // The engine's audio is already 16-bit, so the result needs no dither.
    soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    io.flags |= SOXR_NO_DITHER;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_t soxr = soxr_create(inputRate, outputRate, 1, &error, &io, &quality, nullptr);
    if (error != nullptr) {
        soxr_delete(soxr);
        return nullptr;
    }
    return soxr;
}

} // namespace

void SampleRateConverter::SoxrDeleter::operator()(void* soxr) const {
    // One rendering runs at a time, so one idle converter per pair of rates is enough.
    auto& idle = idleConverters()[{inputRate, outputRate}];
    if (idle.empty() && soxr_clear(static_cast<soxr_t>(soxr)) == nullptr)
        idle.emplace_back(soxr, deleteSoxr);
    else
        soxr_delete(static_cast<soxr_t>(soxr));
}

SampleRateConverter::SampleRateConverter(double inputRate, double outputRate, Output output)
    : m_output(std::move(output)), m_ratio(outputRate / inputRate) {
    if (inputRate == outputRate)
        return;
    soxr_t soxr = makeSoxr(inputRate, outputRate);
    if (soxr == nullptr)
        m_status = E_OUTOFMEMORY;
    else
        m_soxr = std::unique_ptr<void, SoxrDeleter>(soxr, SoxrDeleter(inputRate, outputRate));
}

SampleRateConverter::~SampleRateConverter() = default;

HRESULT SampleRateConverter::write(const std::int16_t* samples, std::size_t count) {
    if (FAILED(m_status))
        return m_status;
    if (count == 0)
        return S_OK;
    if (!m_soxr) {
        return m_output(samples, count);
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
    std::vector<std::int16_t>& buffer =
        conversionBuffer(static_cast<std::size_t>(static_cast<double>(count) * m_ratio) + 1024);
    do {
        std::size_t used = 0;
        std::size_t produced = 0;
        if (soxr_process(soxr, samples, count, &used, buffer.data(), buffer.size(), &produced) !=
            nullptr)
            return E_FAIL;
        if (!draining) {
            samples += used;
            count -= used;
        }
        if (produced > 0) {
            const HRESULT hr = m_output(buffer.data(), produced);
            if (FAILED(hr))
                return hr;
        } else if (draining) {
            break;
        }
    } while (draining || count > 0);
    return S_OK;
}

} // namespace quorvane
