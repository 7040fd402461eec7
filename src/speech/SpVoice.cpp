// The voice: queues texts for the engine thread and renders them into its output.
#include "EngineThread.h"
#include "MarkupText.h"
#include "PromptLeveller.h"
#include "SpeechPlatform.h"
#include "WaveFileWriter.h"

#include <cstdlib>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>

namespace quorvane {

// What the voice shares with the renderings it queued: how many are still
// to run, and the purge generation a rendering must match to go on.
struct SpVoice::Queue {
    std::mutex mutex;
    std::condition_variable idle;
    int pending = 0;
    std::atomic<unsigned> generation{0};

    void finishOne() {
        std::lock_guard lock(mutex);
        if (--pending == 0)
            idle.notify_all();
    }
};

namespace {

constexpr long kMinimumRate = -10;
constexpr long kMaximumRate = 10;
constexpr std::uint16_t kFullVolume = 100;
constexpr unsigned kKnownFlags = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_XML;

struct Rendering {
    std::shared_ptr<SynthesisEngine> engine;
    std::string voiceId;
    std::string text;
    bool markup = false;
    int rate = 0;
    std::uint16_t volume = kFullVolume;
    bool trimAndLevel = false;
    int loudnessTarget = PromptLeveller::kDefaultTarget;
    std::shared_ptr<SpStreamFormat> output;
};

// Scales by the volume and hands the samples to the output.
HRESULT handOn(const Rendering& job, const std::int16_t* samples, std::size_t count) {
    thread_local std::vector<std::int16_t> scaled; // kept between renderings
    if (job.volume != kFullVolume) {
        if (scaled.size() < count)
            scaled.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            scaled[i] = static_cast<std::int16_t>(samples[i] * job.volume / kFullVolume);
        samples = scaled.data();
    }
    return job.output->writeSamples(samples, count);
}

// Trimming and levelling need the whole prompt, so its samples are held
// here until the engine is done; as long as the longest file a prompt may
// make, no longer.
class HeldPrompt {
public:
    explicit HeldPrompt(int sampleRate)
        : m_most(static_cast<std::size_t>(WaveFileWriter::kLongestSeconds) *
                 static_cast<std::size_t>(sampleRate)) {
        samples().clear();
    }
    ~HeldPrompt() {
        // One very long prompt does not keep its memory for the process's life.
        if (samples().capacity() > kKeptCapacity)
            std::vector<std::int16_t>().swap(samples());
    }

    HRESULT add(const std::int16_t* from, std::size_t count) {
        if (samples().size() + count > m_most)
            return WaveFileWriter::kTooLong;
        samples().insert(samples().end(), from, from + count);
        return S_OK;
    }
    // Kept between renderings on the one engine thread.
    static std::vector<std::int16_t>& samples() {
        thread_local std::vector<std::int16_t> held;
        return held;
    }

private:
    static constexpr std::size_t kKeptCapacity = std::size_t{1} << 20;
    std::size_t m_most;
};

// Runs on the engine thread. A purge (a newer generation) stops the
// rendering where it is; that is not a failure.
HRESULT render(const Rendering& job, SpVoice::Queue& queue, unsigned generation) {
    if (queue.generation != generation)
        return S_OK;
    HRESULT hr = job.output->beginRendering(job.engine->sampleRate());
    HRESULT writeFailure = S_OK;
    HeldPrompt held(job.engine->sampleRate());
    const SynthesisEngine::AudioSink sink = [&](const std::int16_t* samples, std::size_t count) {
        if (queue.generation != generation)
            return false;
        writeFailure = job.trimAndLevel ? held.add(samples, count) : handOn(job, samples, count);
        return SUCCEEDED(writeFailure);
    };
    // The engines draw noise for breath and fricatives from the C library's
    // random numbers; starting each rendering from the same seed makes a
    // text's audio the same whatever was spoken before it, in this process
    // or in another render worker.
    std::srand(1);
    if (SUCCEEDED(hr))
        hr = job.engine->synthesize(job.voiceId, job.text, job.markup, job.rate, sink);
    if (SUCCEEDED(hr) && SUCCEEDED(writeFailure) && job.trimAndLevel &&
        queue.generation == generation) {
        // Levelled before the volume scales it, so Volume 50 is as much
        // quieter for every voice.
        PromptLeveller(job.engine->sampleRate(), job.loudnessTarget)
            .apply(HeldPrompt::samples());
        writeFailure = handOn(job, HeldPrompt::samples().data(), HeldPrompt::samples().size());
    }
    if (FAILED(writeFailure))
        hr = writeFailure;
    const HRESULT ended = job.output->endRendering(hr);
    return FAILED(hr) ? hr : ended;
}

} // namespace

SpVoice::SpVoice(std::shared_ptr<VoiceRegistry> registry)
    : m_registry(std::move(registry)), m_queue(std::make_shared<Queue>()),
      m_output(std::make_shared<SpAudio>()) {}

SpVoice::~SpVoice() {
    ++m_queue->generation;
    WaitUntilDone(INFINITE);
}

HRESULT SpVoice::GetRate(long& rate) const {
    rate = m_rate;
    return S_OK;
}

HRESULT SpVoice::SetRate(long rate) {
    m_rate = std::clamp(rate, kMinimumRate, kMaximumRate);
    return S_OK;
}

HRESULT SpVoice::GetVolume(std::uint16_t& volume) const {
    volume = m_volume;
    return S_OK;
}

HRESULT SpVoice::SetVolume(std::uint16_t volume) {
    if (volume > kFullVolume)
        return E_INVALIDARG;
    m_volume = volume;
    return S_OK;
}

void SpVoice::SetTrimAndLevel(bool on) {
    m_trimAndLevel = on;
}

bool SpVoice::GetTrimAndLevel() const {
    return m_trimAndLevel;
}

void SpVoice::SetLoudnessTarget(int lufs) {
    m_loudnessTarget = PromptLeveller::nearestTarget(lufs);
}

int SpVoice::GetLoudnessTarget() const {
    return m_loudnessTarget;
}

HRESULT SpVoice::GetVoice(std::shared_ptr<SpObjectToken>& token) {
    if (m_token) {
        token = m_token;
        return S_OK;
    }
    // The default voice's token is made once, so it keeps its identity.
    if (!m_defaultToken) {
        if (m_registry->voices().empty()) {
            token.reset();
            return SPERR_NOT_FOUND;
        }
        auto made = std::make_shared<SpObjectToken>(m_registry);
        const HRESULT hr = made->SetId(m_registry->voices().front().tokenId);
        if (FAILED(hr))
            return hr;
        m_defaultToken = std::move(made);
    }
    token = m_defaultToken;
    return S_OK;
}

HRESULT SpVoice::SetVoice(std::shared_ptr<SpObjectToken> token) {
    if (token && (token->registry() != m_registry || token->engineVoice() == nullptr))
        return E_INVALIDARG;
    m_token = std::move(token);
    return S_OK;
}

HRESULT SpVoice::Speak(const std::string& textUtf8, unsigned flags) {
    if ((flags & ~kKnownFlags) != 0)
        return E_INVALIDARG;
    if ((flags & SPF_PURGEBEFORESPEAK) != 0)
        ++m_queue->generation;
    if (textUtf8.empty() && (flags & SPF_PURGEBEFORESPEAK) != 0)
        return S_OK;

    const VoiceRegistry::Voice* voice =
        m_token ? m_token->engineVoice()
                : (m_registry->voices().empty() ? nullptr : &m_registry->voices().front());
    if (voice == nullptr)
        return SPERR_NOT_FOUND;
    const HRESULT ready = m_output->prepareRendering();
    if (FAILED(ready))
        return ready;

    auto job = std::make_shared<Rendering>();
    job->engine = voice->engine;
    job->voiceId = voice->voice.id;
    job->text = cleanSpeechText(textUtf8);
    job->markup = (flags & SPF_IS_XML) != 0;
    job->rate = static_cast<int>(m_rate);
    job->volume = m_volume;
    job->trimAndLevel = m_trimAndLevel;
    job->loudnessTarget = m_loudnessTarget;
    job->output = m_output;

    auto result = std::make_shared<std::promise<HRESULT>>();
    auto done = result->get_future();
    {
        std::lock_guard lock(m_queue->mutex);
        ++m_queue->pending;
    }
    const unsigned generation = m_queue->generation;
    EngineThread::shared().post([job, result, queue = m_queue, generation] {
        HRESULT hr = E_FAIL;
        try {
            hr = render(*job, *queue, generation);
        } catch (...) {
            // An engine that throws fails this rendering; the thread goes on.
            hr = failureOfCurrentException();
        }
        result->set_value(hr);
        queue->finishOne();
    });
    if ((flags & SPF_ASYNC) != 0)
        return S_OK;
    return done.get();
}

HRESULT SpVoice::WaitUntilDone(unsigned long milliseconds) {
    std::unique_lock lock(m_queue->mutex);
    const auto finished = [this] { return m_queue->pending == 0; };
    if (milliseconds == INFINITE) {
        m_queue->idle.wait(lock, finished);
        return S_OK;
    }
    return m_queue->idle.wait_for(lock, std::chrono::milliseconds(milliseconds), finished)
               ? S_OK
               : S_FALSE;
}

HRESULT SpVoice::Resume() {
    return S_OK;
}

HRESULT SpVoice::SetOutput(std::shared_ptr<SpStreamFormat> output) {
    m_output = output ? std::move(output) : std::make_shared<SpAudio>();
    return S_OK;
}

HRESULT SpVoice::GetOutputStream(std::shared_ptr<SpStreamFormat>& output) const {
    output = m_output;
    return S_OK;
}

HRESULT CreateVoice(std::shared_ptr<SpVoice>& voice) {
    return CreateVoice(voice, VoiceRegistry::installed());
}

HRESULT CreateVoice(std::shared_ptr<SpVoice>& voice, std::shared_ptr<VoiceRegistry> registry) {
    voice.reset();
    if (!registry || registry->voices().empty())
        return SPERR_NOT_FOUND;
    voice = std::make_shared<SpVoice>(std::move(registry));
    return S_OK;
}

} // namespace quorvane
