#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace quorvane {

// The loudness of one mono 16-bit prompt as EBU R128 measures it
// (libebur128): K-weighted, in LUFS. A prompt shorter than the standard's
// 400 ms gating block is measured over its whole length instead, ungated,
// so that a one-syllable name has a loudness too.
class LoudnessMeter {
public:
    // With a `step` above 1 the meter hears only every step-th sample: an
    // estimate at a fraction of the cost, for a prompt levelled as it is made.
    explicit LoudnessMeter(int sampleRate, int step = 1);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    // The loudness of `samples`, measured afresh; none when the meter could
    // not be set up or the samples are silence (below the standard's
    // absolute gate of -70 LUFS).
    std::optional<double> loudness(const std::int16_t* samples, std::size_t count);

private:
    std::optional<double> measure(const std::int16_t* samples, std::size_t count, int sampleRate);

    struct StateDeleter {
        void operator()(void* state) const;
    };
    std::unique_ptr<void, StateDeleter> m_state;
    int m_sampleRate;
    int m_step;
};

} // namespace quorvane
