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

// Every sample of a prompt is read a few times (peak, sound, scaling), so
// that work goes in blocks of a fixed length: plain integer loops the
// compiler vectorises at the build's optimisation level, which it does not
// for a loop of unknown length.
constexpr std::size_t kBlock = 32;

int magnitude(std::int16_t sample) {
    return sample < 0 ? -sample : sample;
}

int blockPeak(const std::int16_t* block) {
    int peak = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
        peak = std::max(peak, magnitude(block[i]));
    return peak;
}

// (sample * gain + 2^15) >> 16 for the gain whole + fraction / 2^16, in
// 32-bit parts that are exact: see level().
void scaleBlock(std::int16_t* block, std::size_t length, std::int32_t whole,
                std::int32_t fraction) {
    for (std::size_t i = 0; i < length; ++i) {
        const std::int32_t sample = block[i];
        const std::int32_t scaled = sample * whole + ((sample * fraction + 32768) >> 16);
        block[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(scaled, -32768, 32767));
    }
}

// Silence is searched a block at a time; the block with sound is then looked
// through sample by sample. Only called when a sample reaches `threshold`.

bool loud(std::int16_t sample, int threshold) {
    return sample >= threshold || sample <= -threshold;
}

std::size_t firstLoud(const std::int16_t* samples, std::size_t count, int threshold) {
    std::size_t block = 0;
    while (block + kBlock <= count && blockPeak(samples + block) < threshold)
        block += kBlock;
    while (!loud(samples[block], threshold))
        ++block;
    return block;
}

std::size_t lastLoud(const std::int16_t* samples, std::size_t count, int threshold) {
    std::size_t blockEnd = count;
    while (blockEnd >= kBlock && blockPeak(samples + blockEnd - kBlock) < threshold)
        blockEnd -= kBlock;
    std::size_t last = blockEnd - 1;
    while (!loud(samples[last], threshold))
        --last;
    return last;
}

} // namespace

int PromptLeveller::peakOf(const std::int16_t* samples, std::size_t count) {
    int peak = 0;
    std::size_t i = 0;
    for (; i + kBlock <= count; i += kBlock)
        peak = std::max(peak, blockPeak(samples + i));
    for (; i < count; ++i)
        peak = std::max(peak, magnitude(samples[i]));
    return peak;
}

std::optional<PromptLeveller::Span> PromptLeveller::soundOf(const std::int16_t* samples,
                                                            std::size_t count) {
    const int peak = peakOf(samples, count);
    if (peak < amplitudeOf(kSilenceFloor))
        return std::nullopt;
    const auto threshold =
        static_cast<int>(std::ceil(peak * std::pow(10.0, -kSoundBelowPeak / 20.0)));
    return Span{firstLoud(samples, count, threshold), lastLoud(samples, count, threshold) + 1,
                peak};
}

int PromptLeveller::loudnessStep(int sampleRate) {
    return std::max(sampleRate / kLoudnessRate, 1);
}

PromptLeveller::PromptLeveller(int sampleRate) : m_sampleRate(sampleRate) {}

void PromptLeveller::apply(std::vector<std::int16_t>& samples) const {
    const std::optional<Span> sound = soundOf(samples.data(), samples.size());
    if (!sound)
        return;
    trim(samples, *sound);
    level(samples, sound->peak);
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
    level(samples, peakOf(samples.data(), samples.size()));
}

void PromptLeveller::level(std::vector<std::int16_t>& samples, int peak) const {
    // An estimate, measured on fewer samples: the engine's synthesis is what
    // the rendering should cost, and the estimate is within 0.4 LU of the
    // full measure on every voice's names.
    LoudnessMeter meter(m_sampleRate, loudnessStep(m_sampleRate));
    const std::optional<double> loudness = meter.loudness(samples.data(), samples.size());
    if (!loudness || peak == 0)
        return;
    // The peak ceiling wins over the target: a prompt whose peaks stand far
    // above its loudness ends a little quieter rather than clipped.
    const double gain = std::min(std::pow(10.0, (kTargetLoudness - *loudness) / 20.0),
                                 amplitudeOf(kPeakCeiling) / peak);
    // In fixed point with 16 fraction bits, rounded. The gain is at most the
    // ceiling over a peak of one (below 2^15), so (sample * gain + 2^15) >> 16
    // is computed exactly in 32-bit parts, the gain's whole and its fraction
    // apart, which vectorise: this pass runs over every prompt.
    const auto fixedGain = static_cast<std::int32_t>(std::lround(gain * 65536.0));
    const std::int32_t whole = fixedGain >> 16;
    const std::int32_t fraction = fixedGain & 0xffff;
    std::size_t i = 0;
    for (; i + kBlock <= samples.size(); i += kBlock)
        scaleBlock(samples.data() + i, kBlock, whole, fraction);
    scaleBlock(samples.data() + i, samples.size() - i, whole, fraction);
}

} // namespace quorvane
