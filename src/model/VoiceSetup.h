#pragma once

#include "generate/RenderJob.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechPlatform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class UserChoices;

// Where the voice comes from; tests replace parts.
struct VoiceSources {
    std::function<HRESULT(std::shared_ptr<SpVoice>&)> createVoice =
        [](std::shared_ptr<SpVoice>& voice) { return CreateVoice(voice); };
    // The token categories the voices and the audio output come from.
    std::string voicesCategory = SPCAT_VOICES;
    std::string audioOutputCategory = SPCAT_AUDIOOUT;
};

// The voice, set up once for the window and for every command: made by a
// speech engine, with the voices to choose from, the audio formats, and
// the rate, volume and format it starts with. The window shows these in its
// lists and sliders; a command chooses among them by name.
class VoiceSetup {
public:
    explicit VoiceSetup(MessageBox& messages, VoiceSources sources = {});
    ~VoiceSetup();
    VoiceSetup(const VoiceSetup&) = delete;
    VoiceSetup& operator=(const VoiceSetup&) = delete;

    // False when no voice could be made (no speech engine works).
    bool created() const { return m_speech != nullptr; }
    // The first engine failure of the set-up; the steps after it were left
    // out, as there is no voice state to show.
    HRESULT setUpResult() const { return m_setUpResult; }

    // The voices' names and tokens, in list order, and each voice's speech
    // engine ("flite", "festival", "espeak-ng").
    const std::vector<std::string>& voiceNames() const { return m_voiceNames; }
    const std::vector<std::shared_ptr<SpObjectToken>>& voiceTokens() const { return m_voiceTokens; }
    std::vector<std::string> engineNames() const;
    // The name the Voice list gives the voice of `tokenId`: "the engines'
    // default voice" for none, and for a voice this machine lacks, the last
    // part of its id with "(not on this machine)".
    std::string voiceNameOf(const std::string& tokenId) const;
    // The Format list's texts, in list order.
    static std::vector<std::string> formatNames();

    // The voice and format selected (-1: none), the rate and the volume.
    int voiceIndex() const { return m_voiceIndex; }
    int formatRow() const { return m_formatRow; }
    int rate() const;
    int volume() const;

    // What the voice starts with, for the choices a settings file leaves out.
    void fillDefaults(UserChoices& choices) const;

    // Selects the voice and the format by prefix search from the current
    // selection, pulls the rate and the volume into their ranges, and
    // applies all four, and trimming and levelling. `chosenVoice`, an index of voiceNames(), wins over
    // the prefix search: a voice named whole is the one meant, even where
    // another's name begins with it.
    void apply(const UserChoices& choices, std::optional<int> chosenVoice = std::nullopt);

    void selectVoice(int index);
    void selectFormat(int row);
    void setRate(int rate);
    void setVolume(int volume);
    void setTrimAndLevel(bool on);
    void setLoudnessTarget(int lufs);

    RenderSettings renderSettings() const;
    SpeechEngine& speech() { return *m_speech; }
    const std::shared_ptr<SpVoice>& voice() const { return m_voice; }
    const std::shared_ptr<SpAudio>& audioOutput() const { return m_audioOut; }

private:
    HRESULT setUp(const VoiceSources& sources);
    HRESULT selectCurrentFormat();

    MessageBox& m_messages;
    std::shared_ptr<SpVoice> m_voice;
    std::unique_ptr<SpeechEngine> m_speech;
    std::shared_ptr<SpAudio> m_audioOut;
    HRESULT m_setUpResult = S_OK;
    std::vector<std::string> m_voiceNames;
    std::vector<std::shared_ptr<SpObjectToken>> m_voiceTokens;
    int m_voiceIndex = -1;
    int m_formatRow = -1;
    long m_rate = 0;
    std::uint16_t m_volume = 100;
};

} // namespace quorvane
