#include "PromptLeveller.h"

#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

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

bool loud(std::int16_t sample, int threshold) {
    return sample >= threshold || sample <= -threshold;
}

// The first and the last sample that reach `threshold`: silence is searched
// a block at a time, and the block with sound is then looked through sample
// by sample. Only called when a sample reaches `threshold`.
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

int PromptLeveller::nearestTarget(int lufs) {
    int nearest = kLoudnessTargets.front();
    for (const int target : kLoudnessTargets)
        if (std::abs(target - lufs) < std::abs(nearest - lufs))
            nearest = target;
    return nearest;
}

PromptLeveller::PromptLeveller(int sampleRate, int loudnessTarget)
    : m_sampleRate(sampleRate), m_target(nearestTarget(loudnessTarget)) {}

namespace {

constexpr int kFrameMilliseconds = 10;

// The energy (mean square) of each 10 ms stretch of `samples`.
std::vector<double> frameEnergies(const std::int16_t* samples, std::size_t count,
                                  std::size_t frame) {
    std::vector<double> energies;
    for (std::size_t start = 0; start < count; start += frame) {
        const std::size_t end = std::min(count, start + frame);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        energies.push_back(sum / static_cast<double>(end - start));
    }
    return energies;
}

} // namespace

std::size_t PromptLeveller::heardEnd(const std::int16_t* samples, const Span& sound) const {
    const std::size_t frame =
        std::max<std::size_t>(samplesIn(kFrameMilliseconds, m_sampleRate), 1);
    const std::vector<double> energies =
        frameEnergies(samples + sound.first, sound.end - sound.first, frame);
    const double loudest = *std::max_element(energies.begin(), energies.end());
    const double heard = loudest * std::pow(10.0, -kHeardBelowLoudest / 10.0);
    const std::size_t join = static_cast<std::size_t>(kJoinMilliseconds / kFrameMilliseconds);
    // The sounds: runs of heard stretches, [first, end) in stretches, with
    // the energy each holds.
    struct Sound {
        std::size_t first, end;
        double energy;
    };
    std::vector<Sound> sounds;
    double total = 0;
    for (std::size_t i = 0; i < energies.size(); ++i) {
        total += energies[i];
        if (energies[i] < heard)
            continue;
        if (sounds.empty() || i > sounds.back().end + join)
            sounds.push_back({i, i, 0});
        sounds.back().end = i + 1;
    }
    for (Sound& s : sounds)
        for (std::size_t i = s.first; i < s.end; ++i)
            s.energy += energies[i];
    const double least = total * std::pow(10.0, -kTailShare / 10.0);
    while (sounds.size() > 1 && sounds.back().energy < least)
        sounds.pop_back();
    if (sounds.empty())
        return sound.end;
    return std::min(sound.end, sound.first + sounds.back().end * frame);
}

void PromptLeveller::apply(std::vector<std::int16_t>& samples) const {
    std::optional<Span> sound = soundOf(samples.data(), samples.size());
    if (!sound)
        return;
    sound->end = heardEnd(samples.data(), *sound);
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

namespace {

// Between two samples a band-limited signal may rise above both, and a rate
// conversion then lands samples there. Each sample's reach is taken as the
// highest of it and of the signal at a quarter, a half and three quarters of
// the way to the next, interpolated with a Hann-windowed sinc of 16 taps:
// the true peak as EBU R128 estimates it by oversampling.
constexpr int kTaps = 16;
constexpr int kPhases = 3;

const std::array<std::array<double, kTaps>, kPhases>& interpolationTaps() {
    static const auto taps = [] {
        std::array<std::array<double, kTaps>, kPhases> made{};
        for (int phase = 0; phase < kPhases; ++phase) {
            const double offset = (phase + 1) / 4.0;
            for (int tap = 0; tap < kTaps; ++tap) {
                // Tap `tap` is the sample at i - 7 + tap; x is its distance.
                const double x = offset - (tap - (kTaps / 2 - 1));
                const double sinc = std::sin(M_PI * x) / (M_PI * x);
                const double window =
                    0.5 + 0.5 * std::cos(M_PI * x / (kTaps / 2.0));
                made[static_cast<std::size_t>(phase)][static_cast<std::size_t>(tap)] =
                    sinc * window;
            }
        }
        return made;
    }();
    return taps;
}

double reachOf(const std::vector<double>& samples, std::size_t i) {
    double reach = std::abs(samples[i]);
    if (i + 1 >= samples.size())
        return reach;
    for (const auto& taps : interpolationTaps()) {
        double value = 0;
        for (int tap = 0; tap < kTaps; ++tap) {
            const std::ptrdiff_t at =
                static_cast<std::ptrdiff_t>(i) - (kTaps / 2 - 1) + tap;
            if (at >= 0 && at < static_cast<std::ptrdiff_t>(samples.size()))
                value += taps[static_cast<std::size_t>(tap)] *
                         samples[static_cast<std::size_t>(at)];
        }
        reach = std::max(reach, std::abs(value));
    }
    return reach;
}

} // namespace

void PromptLeveller::scaleAndLimit(std::vector<double>& samples, double gain) const {
    const double ceiling = amplitudeOf(kLimiterCeiling);
    const std::size_t count = samples.size();
    const std::size_t ahead =
        std::max<std::size_t>(samplesIn(kLookAheadMilliseconds, m_sampleRate), 1);
    // The gain each sample needs to stay under the ceiling, then the least
    // of it over the look-ahead (a sliding minimum, kept in a deque of
    // rising needs), so the gain is down before the peak arrives.
    std::vector<double> held(count);
    std::deque<std::size_t> window;
    auto need = [&](std::size_t i) {
        const double magnitude = reachOf(samples, i) * gain;
        return magnitude > ceiling ? ceiling / magnitude : 1.0;
    };
    std::vector<double> needs(count);
    for (std::size_t i = 0; i < count; ++i)
        needs[i] = need(i);
    for (std::size_t i = count; i-- > 0;) {
        while (!window.empty() && needs[window.back()] >= needs[i])
            window.pop_back();
        window.push_back(i);
        if (window.front() >= i + ahead)
            window.pop_front();
        held[i] = needs[window.front()];
    }
    // Released slowly, then smoothed over the look-ahead: the mean of
    // gains that each lie at or under a peak's need still meets it there.
    const double release =
        1.0 - std::exp(-1.0 / std::max(1.0, static_cast<double>(samplesIn(
                                                   kReleaseMilliseconds, m_sampleRate))));
    double previous = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        previous = std::min(held[i], previous + (1.0 - previous) * release);
        held[i] = previous;
    }
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += held[i];
        if (i >= ahead)
            sum -= held[i - ahead];
        const double smoothed = sum / static_cast<double>(std::min(i + 1, ahead)) ;
        const double limited = samples[i] * gain * std::min(smoothed, 1.0);
        samples[i] = std::clamp(limited, -ceiling, ceiling);
    }
}

void PromptLeveller::level(std::vector<std::int16_t>& samples, int peak) const {
    // An estimate, measured on fewer samples: the engine's synthesis is what
    // the rendering should cost, and the estimate is within 0.4 LU of the
    // full measure on every voice's names.
    LoudnessMeter meter(m_sampleRate, loudnessStep(m_sampleRate));
    std::optional<double> loudness = meter.loudness(samples.data(), samples.size());
    if (!loudness || peak == 0)
        return;
    std::vector<double> levelled(samples.begin(), samples.end());
    // Limiting takes a little loudness off the peaks it holds: measured
    // again, the rest is made up, a few times at most.
    for (int round = 0; round < kLevellingRounds; ++round) {
        scaleAndLimit(levelled, std::pow(10.0, (m_target - *loudness) / 20.0));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(std::lround(levelled[i]));
        loudness = meter.loudness(samples.data(), samples.size());
        if (!loudness || std::abs(*loudness - m_target) < kCloseEnough)
            return;
    }
}

} // namespace quorvane
