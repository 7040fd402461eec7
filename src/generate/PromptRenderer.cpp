/*
 * Builds a private voice from a set of RenderSettings and speaks jobs into WAV files with it,
 * turning each outcome into a RenderResult. The constructor makes the voice, applies the settings
 * and then creates the engine on it; a failing step leaves its code in m_setupResult and no
 * engine. render() branches on whether the engine exists and hands over the boxes collected
 * meanwhile. CurrentRenderSettings goes the other way, reading a live voice into the settings a
 * renderer is built from.
 */
#include "PromptRenderer.h"

#include "speech/SpeechEngine.h"
#include "speech/SpeechPlatform.h"

#include <algorithm>

namespace quorvane {

class CollectingMessageBox : public MessageBox {
public:
    // Answers Ok at once, so a rendering never waits for a user.
    MessageAnswer show(const std::string& text, unsigned style, const std::string&) override {
        shown.push_back({text, style});
        return MessageAnswer::Ok;
    }
    std::vector<RenderMessage> shown;
};

namespace {

HRESULT applySettings(SpVoice& voice, const RenderSettings& settings) {
    // An empty id leaves the voice as CreateVoice made it. A failure here returns before the rate
    // and the rest are applied.
    if (!settings.voiceTokenId.empty()) {
        auto token = std::make_shared<SpObjectToken>(voice.registry());
        HRESULT hr = token->SetId(settings.voiceTokenId);
        if (SUCCEEDED(hr))
            hr = voice.SetVoice(token);
        if (FAILED(hr))
            return hr;
    }
    voice.SetRate(settings.rate);
    voice.SetVolume(settings.volume);
    voice.SetTrimAndLevel(settings.trimAndLevel);
    voice.SetLoudnessTarget(settings.loudnessTarget);
    if (!settings.hasOutputFormat)
        return S_OK;
    // The audio output only carries the format here: it never plays, so it
    // never connects to a sound server.
    auto output = std::make_shared<SpAudio>();
    HRESULT hr = output->SetFormat(settings.format);
    if (SUCCEEDED(hr))
        hr = voice.SetOutput(output);
    return hr;
}

} // namespace

RenderSettings CurrentRenderSettings(const SpeechEngine& speech) {
    const std::shared_ptr<SpVoice>& voice = speech.voice();
    RenderSettings settings;
    std::shared_ptr<SpObjectToken> token;
    // When no token is obtained the id stays empty, which applySettings takes as no voice to
    // select.
    if (SUCCEEDED(voice->GetVoice(token)) && token)
        token->GetId(settings.voiceTokenId);
    voice->GetRate(settings.rate);
    voice->GetVolume(settings.volume);
    settings.trimAndLevel = voice->GetTrimAndLevel();
    settings.loudnessTarget = voice->GetLoudnessTarget();
    const OutputFormat current = speech.GetOutputFormat();
    settings.hasOutputFormat = current.obtained && SUCCEEDED(current.formatResult);
    if (settings.hasOutputFormat)
        settings.format = current.format;
    return settings;
}

PromptRenderer::PromptRenderer(const RenderSettings& settings, int folder)
    : m_messages(std::make_unique<CollectingMessageBox>()), m_folder(folder) {
    m_setupResult = CreateVoice(m_voice);
    if (SUCCEEDED(m_setupResult))
        m_setupResult = applySettings(*m_voice, settings);
    if (SUCCEEDED(m_setupResult))
        m_engine = std::make_unique<SpeechEngine>(m_voice, *m_messages);
}

// Defined here because unique_ptr needs the complete types, which the header only declares.
PromptRenderer::~PromptRenderer() = default;

RenderResult PromptRenderer::render(const RenderJob& job) {
    RenderResult result;
    result.id = job.id;
    // One box serves every job, so messages must not carry over from the one before.
    m_messages->shown.clear();
    if (m_engine) {
        result.result = m_engine->SpeakToWaveFile(job.path, job.text, m_folder);
        if (FAILED(result.result))
            result.reason = m_engine->fileFailure();
        else
            result.contentHash = m_engine->writtenHash();
    } else {
        // A voice that could not be set up fails every prompt the way a
        // failed rendering does.
        result.result = m_setupResult;
        m_messages->shown.push_back({SpeechEngine::SpeakErrorText(job.text), MB_OK});
    }
    result.messages = std::move(m_messages->shown);
    // A moved-from vector has unspecified contents; clearing makes it empty for certain.
    m_messages->shown.clear();
    return result;
}

bool PromptRenderer::needsFreshProcess() const {
    if (!m_voice)
        return false;
    const auto& engines = m_voice->registry()->engines();
    return std::any_of(engines.begin(), engines.end(),
                       [](const auto& engine) { return engine->needsFreshProcess(); });
}

} // namespace quorvane
