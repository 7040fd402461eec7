#include "EspeakEngine.h"

#include "EngineThread.h"
#include "MarkupText.h"

#include <algorithm>
#include <cmath>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <mutex>

namespace quorvane {
namespace {

constexpr int kNormalWordsPerMinute = 175;
// Every rate step speeds up by the same factor; 1.08 keeps -10..10 within
// espeak-ng's 80..450 words per minute (81 to 378), so every step is heard.
constexpr double kRateStep = 1.08;

// The rendering in progress; espeak-ng's callback has no user pointer of its
// own and only the engine thread renders.
const SynthesisEngine::AudioSink* g_sink = nullptr;
bool g_stopped = false;
HRESULT g_failure = S_OK; // what the sink threw, as a failure code

int synthCallback(short* samples, int count, espeak_EVENT*) noexcept {
    if (samples == nullptr || count <= 0 || g_sink == nullptr)
        return 0;
    try {
        if ((*g_sink)(samples, static_cast<std::size_t>(count)))
            return 0;
        g_stopped = true;
    } catch (...) {
        // Unwinding through espeak-ng's C frames would leave it half way
        // through a rendering; it is stopped instead, and the rendering fails.
        g_failure = failureOfCurrentException();
    }
    return 1; // stop this rendering
}

// espeak-ng asks here before it plays the sound of an <audio> tag. Nothing a
// text names is ever loaded: without this answer espeak-ng would open the
// file itself and hand one it cannot read to sox through a shell.
int refuseUri(int /*type*/, const char* /*uri*/, const char* /*base*/) noexcept {
    return 1;
}

bool holdsEspeakData(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder / "phontab", ignored);
}

} // namespace

std::shared_ptr<EspeakEngine> EspeakEngine::instance(const std::filesystem::path& dataFolder) {
    // The thread is made first so that it outlives the engine at exit.
    EngineThread& thread = EngineThread::shared();
    static std::once_flag once;
    static std::shared_ptr<EspeakEngine> engine;
    std::call_once(once, [&] { engine = thread.call([&] { return start(dataFolder); }); });
    return engine;
}

std::shared_ptr<EspeakEngine> EspeakEngine::start(const std::filesystem::path& dataFolder) {
    // espeak-ng quietly falls back to its installed data; a folder that was
    // named explicitly but holds none is a missing installation.
    if (!dataFolder.empty() && !holdsEspeakData(dataFolder))
        return nullptr;
    espeak_ng_InitializePath(dataFolder.empty() ? nullptr : dataFolder.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        return nullptr;
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
        espeak_ng_Terminate();
        return nullptr;
    }
    espeak_SetSynthCallback(synthCallback);
    espeak_SetUriCallback(refuseUri);
    return std::shared_ptr<EspeakEngine>(new EspeakEngine(espeak_ng_GetSampleRate()));
}

EspeakEngine::~EspeakEngine() {
    EngineThread::shared().call([] { espeak_ng_Terminate(); });
}

int EspeakEngine::wordsPerMinute(int rate) {
    rate = std::clamp(rate, -10, 10);
    const double wpm = kNormalWordsPerMinute * std::pow(kRateStep, rate);
    return std::clamp(static_cast<int>(std::lround(wpm)), espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

std::vector<EngineVoice> EspeakEngine::voices() {
    std::vector<EngineVoice> result;
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr);
         voice != nullptr && *voice != nullptr; ++voice) {
        // `languages` is a list of (priority byte, name, NUL); the first names the voice's
        // language.
        const char* language = (*voice)->languages != nullptr ? (*voice)->languages + 1 : "";
        // A few names are written with underscores for spaces ("Lang_Belta").
        std::string description = (*voice)->name != nullptr ? (*voice)->name : (*voice)->identifier;
        std::replace(description.begin(), description.end(), '_', ' ');
        result.push_back({(*voice)->identifier, description, language});
    }
    // The default voice first, the others by what the user reads.
    std::stable_sort(result.begin(), result.end(), [](const EngineVoice& a, const EngineVoice& b) {
        const bool aDefault = a.id == kDefaultVoiceId;
        const bool bDefault = b.id == kDefaultVoiceId;
        if (aDefault != bDefault)
            return aDefault;
        return a.description < b.description;
    });
    return result;
}

HRESULT EspeakEngine::synthesize(const std::string& voiceId, const std::string& text, bool markup,
                                 int rate, const AudioSink& sink) {
    const std::string& voice = voiceId.empty() ? std::string(kDefaultVoiceId) : voiceId;
    // espeak-ng finds a voice by its identifier as well as by its name.
    if (voice != m_currentVoice) {
        if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK)
            return SPERR_NOT_FOUND;
        m_currentVoice = voice;
    }
    espeak_SetParameter(espeakRATE, wordsPerMinute(rate), 0);

    const std::string input = markup ? prepareSsml(text) : text;
    // The pause at the end is always there, as with flite: without it, text
    // wrapped in <speak> would end with one and the same text bare without.
    unsigned flags = espeakCHARS_UTF8 | espeakENDPAUSE;
    if (markup)
        flags |= espeakSSML;
    g_sink = &sink;
    g_stopped = false;
    g_failure = S_OK;
    espeak_ng_STATUS status = espeak_ng_Synthesize(input.c_str(), input.size() + 1, 0,
                                                   POS_CHARACTER, 0, flags, nullptr, nullptr);
    if (status == ENS_OK)
        status = espeak_ng_Synchronize();
    g_sink = nullptr;
    if (FAILED(g_failure))
        return g_failure;
    // A rendering stopped by its sink ends as the sink wished, not as a failure.
    if (g_stopped)
        return S_OK;
    return status == ENS_OK ? S_OK : E_FAIL;
}

} // namespace quorvane
