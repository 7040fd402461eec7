#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvane {

// Makes a prompt start at once and sound as loud as every other: cuts the
// silence before and after the speech, keeping a short pad and a fade at
// each cut so nothing clicks, then brings the prompt to one loudness (EBU
// R128) with its peaks below full scale. Pauses inside the speech stay; a
// prompt that is all silence stays as it is.
class PromptLeveller {
public:
    // The loudness every prompt is brought to, in LUFS: the loudest level
    // at which the voices' peaks rarely need holding back (see the
    // generation benchmark's figures).
    static constexpr double kTargetLoudness = -20.0;
    // The highest sample after levelling, in dBFS: room for the peaks a
    // later rate conversion adds between samples.
    static constexpr double kPeakCeiling = -1.0;
    // Sound is what rises within this many dB of the prompt's peak.
    static constexpr double kSoundBelowPeak = 40.0;
    // A prompt whose peak stays below this (dBFS) is silence.
    static constexpr double kSilenceFloor = -60.0;
    static constexpr int kPadMilliseconds = 30;
    static constexpr int kFadeMilliseconds = 5;
    // Loudness is measured on every n-th sample (see LoudnessMeter), n as
    // large as keeps at least this rate (about a telephone's): below it the
    // folded-down highs no longer land on the K weighting's shelf, and the
    // estimate drifts (the generation benchmark prints how far it lies).
    static constexpr int kLoudnessRate = 7000;
    // That n for a prompt at `sampleRate`.
    static int loudnessStep(int sampleRate);

    // The samples from the first sound to the end of the last; none for silence.
    struct Span {
        std::size_t first = 0;
        std::size_t end = 0;
        // The highest sample's magnitude: the loudest sample is sound, so
        // trimming to the span keeps it.
        int peak = 0;
    };
    static std::optional<Span> soundOf(const std::int16_t* samples, std::size_t count);
    // The highest sample's magnitude.
    static int peakOf(const std::int16_t* samples, std::size_t count);

    explicit PromptLeveller(int sampleRate);

    // Trims and levels `samples`, 16-bit mono at the rate given.
    void apply(std::vector<std::int16_t>& samples) const;
    void trim(std::vector<std::int16_t>& samples, const Span& sound) const;
    void level(std::vector<std::int16_t>& samples) const;

private:
    // `peak` is the samples' highest magnitude, known from finding the sound.
    void level(std::vector<std::int16_t>& samples, int peak) const;

    int m_sampleRate;
};

} // namespace quorvane
