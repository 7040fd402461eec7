#pragma once

#include "generate/RenderJob.h"
#include "speech/SpeechEngine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct SavedSettings;

// The voice of the command line: set up as the main window sets up its
// Voice list, Format list and sliders, and changed through the same engine
// calls, with the same messages, without a window.
class ConsoleVoice {
public:
    explicit ConsoleVoice(MessageBox& messages);
    ~ConsoleVoice();
    ConsoleVoice(const ConsoleVoice&) = delete;
    ConsoleVoice& operator=(const ConsoleVoice&) = delete;

    // False when no voice could be made (no speech engine works).
    bool created() const { return m_speech != nullptr; }

    // The Voice list's texts and the Format list's texts, in list order.
    const std::vector<std::string>& voiceNames() const { return m_voiceNames; }
    static std::vector<std::string> formatNames();
    // Each voice's speech engine ("flite", "festival", "espeak-ng"), in list order.
    std::vector<std::string> engineNames() const;

    // What the window's lists and sliders show before the settings file is
    // read: the values a key missing from the file keeps.
    void fillDefaults(SavedSettings& settings) const;

    // Selects the voice and the format by prefix search from the current
    // selection, clamps the rate and the volume to the sliders' ranges, and
    // applies all four to the voice, as the window's LoadSettings does.
    // `chosenVoice`, an index of voiceNames(), wins over the prefix search:
    // a voice named whole is the one meant, even where another's name
    // begins with it.
    void apply(const SavedSettings& settings, std::optional<int> chosenVoice = std::nullopt);

    RenderSettings renderSettings() const;
    HRESULT speak(const std::string& spoken);

private:
    MessageBox& m_messages;
    std::shared_ptr<SpVoice> m_voice;
    std::unique_ptr<SpeechEngine> m_speech;
    std::shared_ptr<SpAudio> m_audioOut;
    std::vector<std::string> m_voiceNames;
    std::vector<std::shared_ptr<SpObjectToken>> m_voiceTokens;
    int m_voiceIndex = -1;
    int m_formatRow = -1;
    long m_rate = 0;
    std::uint16_t m_volume = 100;
};

} // namespace quorvane
