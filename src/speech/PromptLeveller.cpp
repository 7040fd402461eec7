#include "PromptLeveller.h"

#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvane {
namespace {

constexpr double kFullScale = 32767.0;

double amplitudeOf(double decibels) {
    return kFullScale * std::pow(10.0, decibels / 20.0);
}

std::size_t samplesIn(int milliseconds, int sampleRate) {
    return static_cast<std::size_t>(milliseconds) * static_cast<std::size_t>(sampleRate) / 1000;
}

// A linear ramp over `length` samples from `from`: up, or down to the end.
void fade(std::int16_t* from, std::size_t length, bool up) {
    for (std::size_t i = 0; i < length; ++i) {
        const double share =
            static_cast<double>(up ? i : length - 1 - i) / static_cast<double>(length);
        from[i] = static_cast<std::int16_t>(std::lround(from[i] * share));
    }
}

} // namespace

int PromptLeveller::peakOf(const std::int16_t* samples, std::size_t count) {
    // Plain integer work the compiler vectorises: the whole prompt is read
    // for it, and the engine's synthesis is what the rendering should cost.
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int sample = samples[i];
        peak = std::max(peak, sample < 0 ? -sample : sample);
    }
    return peak;
}

std::optional<PromptLeveller::Span> PromptLeveller::soundOf(const std::int16_t* samples,
                                                            std::size_t count) {
    const int peak = peakOf(samples, count);
    if (peak < amplitudeOf(kSilenceFloor))
        return std::nullopt;
    const auto threshold =
        static_cast<int>(std::ceil(peak * std::pow(10.0, -kSoundBelowPeak / 20.0)));
    const auto loud = [threshold](std::int16_t sample) {
        return sample >= threshold || sample <= -threshold;
    };
    const std::int16_t* first = std::find_if(samples, samples + count, loud);
    const std::int16_t* last = std::find_if(std::make_reverse_iterator(samples + count),
                                            std::make_reverse_iterator(samples), loud)
                                   .base();
    return Span{static_cast<std::size_t>(first - samples),
                static_cast<std::size_t>(last - samples)};
}

PromptLeveller::PromptLeveller(int sampleRate) : m_sampleRate(sampleRate) {}

void PromptLeveller::apply(std::vector<std::int16_t>& samples) const {
    const std::optional<Span> sound = soundOf(samples.data(), samples.size());
    if (!sound)
        return;
    trim(samples, *sound);
    level(samples);
}

void PromptLeveller::trim(std::vector<std::int16_t>& samples, const Span& sound) const {
    const std::size_t pad = samplesIn(kPadMilliseconds, m_sampleRate);
    const std::size_t start = sound.first > pad ? sound.first - pad : 0;
    const std::size_t end = std::min(samples.size(), sound.end + pad);
    // The fades lie within the pads, so they never touch the speech.
    const std::size_t fadeLength = std::min(samplesIn(kFadeMilliseconds, m_sampleRate), pad);
    if (start > 0)
        fade(samples.data() + start, fadeLength, true);
    if (end < samples.size())
        fade(samples.data() + end - fadeLength, fadeLength, false);
    samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(end), samples.end());
    samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(start));
}

void PromptLeveller::level(std::vector<std::int16_t>& samples) const {
    LoudnessMeter meter(m_sampleRate);
    const std::optional<double> loudness = meter.loudness(samples.data(), samples.size());
    const int peak = peakOf(samples.data(), samples.size());
    if (!loudness || peak == 0)
        return;
    // The peak ceiling wins over the target: a prompt whose peaks stand far
    // above its loudness ends a little quieter rather than clipped.
    const double gain = std::min(std::pow(10.0, (kTargetLoudness - *loudness) / 20.0),
                                 amplitudeOf(kPeakCeiling) / peak);
    // In fixed point with 16 fraction bits, rounded: the gain is below 2^15,
    // so a 16-bit sample times it stays within 64 bits.
    const auto fixedGain = static_cast<std::int64_t>(std::lround(gain * 65536.0));
    for (std::int16_t& sample : samples) {
        const std::int64_t scaled = (sample * fixedGain + 32768) >> 16;
        sample = static_cast<std::int16_t>(std::clamp<std::int64_t>(scaled, -32768, 32767));
    }
}

} // namespace quorvane
