#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvane {

// Makes a prompt start at once and sound as loud as every other: cuts the
// silence before and after the speech, keeping a short pad and a fade at
// each cut so nothing clicks, then brings the prompt to the loudness chosen
// (EBU R128), holding its peaks under the ceiling with a look-ahead limiter
// rather than by staying quieter. Pauses inside the speech stay; a prompt
// that is all silence stays as it is.
class PromptLeveller {
public:
    // The loudness targets offered, in LUFS, loudest first: -14 as loud as
    // music on streaming services, -16 near the mastered music a car plays
    // the prompts between, -20 and -23 (EBU R128 broadcast) quieter.
    static constexpr std::array<int, 4> kLoudnessTargets{-14, -16, -20, -23};
    static constexpr int kDefaultTarget = -16;
    // The target of kLoudnessTargets nearest to `lufs`.
    static int nearestTarget(int lufs);
    // The highest sample a levelled prompt holds in its file, in dBFS.
    static constexpr double kPeakCeiling = -1.0;
    // Where the limiter holds the engine's signal, its peaks between samples
    // included (estimated by oversampling): a little under kPeakCeiling, for
    // the rate conversion filter's own ripple, so the file's samples stay
    // under the ceiling whatever its rate.
    static constexpr double kLimiterCeiling = -1.5;
    // The limiter sees a peak this long before it comes, and lets go of it
    // over the release: no click where it acts, no pumping between syllables.
    static constexpr int kLookAheadMilliseconds = 5;
    static constexpr int kReleaseMilliseconds = 60;
    // Sound is what rises within this many dB of the prompt's peak.
    static constexpr double kSoundBelowPeak = 40.0;
    // At the end, sound is what a listener still hears after the speech.
    // Festival ends many prompts, after a pause, with a faint burst (a final
    // consonant's release, -44 dBFS under speech at -12) that the peak alone
    // counts as sound. So the end is judged in stretches of 10 ms: those
    // within kHeardBelowLoudest dB of the loudest stretch are heard, runs of
    // them closer than kJoinMilliseconds are one sound, and a last sound
    // that holds less than kTailShare dB of the prompt's energy is dropped
    // (a final "s" holds some -25 dB of it and stays; Festival's bursts hold
    // -36 to -42 dB).
    static constexpr double kHeardBelowLoudest = 35.0;
    static constexpr int kJoinMilliseconds = 30;
    static constexpr double kTailShare = 30.0;
    // A prompt whose peak stays below this (dBFS) is silence.
    static constexpr double kSilenceFloor = -60.0;
    static constexpr int kPadMilliseconds = 30;
    // Levelling measures again after limiting and makes up what the limiter
    // took, until within kCloseEnough LU of the target or after these rounds.
    static constexpr int kLevellingRounds = 12;
    static constexpr double kCloseEnough = 0.2;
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

    explicit PromptLeveller(int sampleRate, int loudnessTarget = kDefaultTarget);

    // Trims and levels `samples`, 16-bit mono at the rate given.
    void apply(std::vector<std::int16_t>& samples) const;
    void trim(std::vector<std::int16_t>& samples, const Span& sound) const;
    void level(std::vector<std::int16_t>& samples) const;

private:
    // `peak` is the samples' highest magnitude, known from finding the sound.
    void level(std::vector<std::int16_t>& samples, int peak) const;

    // Where the speech of `sound` ends for a listener (see kTailShare).
    std::size_t heardEnd(const std::int16_t* samples, const Span& sound) const;
    // Scales `samples` by `gain` and limits them to the ceiling.
    void scaleAndLimit(std::vector<double>& samples, double gain) const;

    int m_sampleRate;
    double m_target;
};

} // namespace quorvane
