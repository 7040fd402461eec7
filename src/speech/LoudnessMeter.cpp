#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <vector>

namespace quorvane {
namespace {

// The standard's gating block: integrated loudness needs one whole block.
constexpr unsigned long kBlockMilliseconds = 400;
// Quieter than this is silence to the standard (its absolute gate).
constexpr double kAbsoluteGate = -70.0;

} // namespace

void LoudnessMeter::StateDeleter::operator()(void* state) const {
    auto* st = static_cast<ebur128_state*>(state);
    ebur128_destroy(&st);
}

LoudnessMeter::LoudnessMeter(int sampleRate, int step)
    : m_sampleRate(sampleRate), m_step(std::max(step, 1)) {}

LoudnessMeter::~LoudnessMeter() = default;

std::optional<double> LoudnessMeter::loudness(const std::int16_t* samples, std::size_t count) {
    if (m_step == 1)
        return measure(samples, count, m_sampleRate);
    // Every step-th sample, as a recording at that lower rate: the energy
    // above its Nyquist frequency folds down instead of being lost, most of
    // it onto the K weighting's high shelf where it was weighted before.
    const auto step = static_cast<std::size_t>(m_step);
    std::vector<std::int16_t> picked(count / step);
    for (std::size_t i = 0; i < picked.size(); ++i)
        picked[i] = samples[i * step];
    return measure(picked.data(), picked.size(), m_sampleRate / m_step);
}

std::optional<double> LoudnessMeter::measure(const std::int16_t* samples, std::size_t count,
                                             int sampleRate) {
    if (count == 0 || sampleRate <= 0)
        return std::nullopt;
    const auto rate = static_cast<std::size_t>(sampleRate);
    const auto milliseconds =
        static_cast<unsigned long>(std::max<std::size_t>(count * 1000 / rate, 1));
    const bool shortPrompt = milliseconds < kBlockMilliseconds;
    // A state keeps its blocks, so each measurement starts a fresh one; the
    // filter set-up is a few coefficients.
    m_state.reset(ebur128_init(1, static_cast<unsigned long>(sampleRate),
                               shortPrompt ? EBUR128_MODE_M : EBUR128_MODE_I));
    auto* state = static_cast<ebur128_state*>(m_state.get());
    if (state == nullptr)
        return std::nullopt;
    // The library keeps at least the 400 ms block, which a short prompt's
    // window fits: "no change" then, not a failure (taken for one, every
    // prompt under 400 ms went unmeasured and unlevelled).
    if (shortPrompt) {
        const int set = ebur128_set_max_window(state, milliseconds);
        if (set != EBUR128_SUCCESS && set != EBUR128_ERROR_NO_CHANGE)
            return std::nullopt;
    }
    if (ebur128_add_frames_short(state, samples, count) != EBUR128_SUCCESS)
        return std::nullopt;
    double loudness = -HUGE_VAL;
    const int status = shortPrompt ? ebur128_loudness_window(state, milliseconds, &loudness)
                                   : ebur128_loudness_global(state, &loudness);
    if (status != EBUR128_SUCCESS || !std::isfinite(loudness) || loudness < kAbsoluteGate)
        return std::nullopt;
    return loudness;
}

} // namespace quorvane
