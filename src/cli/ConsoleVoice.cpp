/*
 * Holds the voice, the lists to choose from and the current selection for a run without a window.
 * The constructor fills them from the engine, fillDefaults copies that state into settings, and
 * apply resolves settings to list positions and sends them to the engine. Names and tokens are
 * parallel lists sharing one index, and -1 stands for no selection.
 */
#include "ConsoleVoice.h"

#include "model/PrefixSearch.h"
#include "model/SettingsKeys.h"
#include "generate/PromptRenderer.h"
#include "speech/AudioFormatTable.h"

#include <algorithm>

namespace quorvane {
namespace {

constexpr int kRateMin = -10, kRateMax = 10, kVolumeMin = 0, kVolumeMax = 100;

// Collects what the engine puts in the Voice list.
class VoiceNames : public VoiceList {
public:
    VoiceNames(std::vector<std::string>& names, std::vector<std::shared_ptr<SpObjectToken>>& tokens,
               int& selected)
        : m_names(names), m_tokens(tokens), m_selected(selected) {}

    // Adds an empty token along with the name, so both lists stay the same length until
    // setItemData fills the slot.
    int addString(const std::string& text) override {
        m_names.push_back(text);
        m_tokens.emplace_back();
        return static_cast<int>(m_names.size()) - 1;
    }
    void setItemData(int index, std::shared_ptr<SpObjectToken> token) override {
        // at() throws for an index addString has not handed out.
        m_tokens.at(static_cast<std::size_t>(index)) = std::move(token);
    }
    void setCurSel(int index) override { m_selected = index; }

private:
    std::vector<std::string>& m_names;
    std::vector<std::shared_ptr<SpObjectToken>>& m_tokens;
    int& m_selected;
};

std::string textAt(const std::vector<std::string>& items, int index) {
    return index < 0 || index >= static_cast<int>(items.size())
               ? std::string()
               : items[static_cast<std::size_t>(index)];
}

} // namespace

ConsoleVoice::ConsoleVoice(MessageBox& messages) : m_messages(messages) {
    CreateVoice(m_voice);
    // m_speech stays null here, which created() reports. The calls that use the engine, such as
    // apply and speak, need created() to be true first.
    if (!m_voice)
        return;
    m_speech = std::make_unique<SpeechEngine>(m_voice, m_messages);
    const OutputFormat current = m_speech->GetOutputFormat();
    // Three outcomes: no format obtained selects row 0; a readable format selects its row, or -1
    // when the table lacks it; a format obtained but not readable leaves the initial -1.
    if (!current.obtained)
        m_formatRow = 0;
    else if (SUCCEEDED(current.formatResult))
        m_formatRow = AudioFormatTable::rowOfCode(CodeFromFormat(current.format)).value_or(-1);
    VoiceNames list(m_voiceNames, m_voiceTokens, m_voiceIndex);
    m_speech->FillVoiceList(list, SPCAT_VOICES);
    m_speech->CreateDefaultAudioOutput(SPCAT_AUDIOOUT, m_audioOut);
    m_voice->GetRate(m_rate);
    m_voice->GetVolume(m_volume);
}

ConsoleVoice::~ConsoleVoice() {
    // The audio output goes before the voice that may still point at it.
    m_audioOut.reset();
    m_speech.reset();
    m_voice.reset();
}

std::vector<std::string> ConsoleVoice::formatNames() {
    std::vector<std::string> names;
    for (const auto& row : AudioFormatTable::rows())
        names.emplace_back(row.label);
    return names;
}

std::vector<std::string> ConsoleVoice::engineNames() const {
    std::vector<std::string> engines;
    for (const auto& token : m_voiceTokens) {
        std::string engine;
        // A voice without a token still gets an entry, an empty one, so positions match
        // voiceNames().
        if (token)
            token->GetStringValue("Vendor", engine);
        engines.push_back(engine);
    }
    return engines;
}

void ConsoleVoice::fillDefaults(SavedSettings& settings) const {
    settings.voice = textAt(m_voiceNames, m_voiceIndex);
    // Clamped as a long before the cast, so a rate of 14 becomes 10 and a huge value cannot wrap
    // on the way to int.
    settings.rate = static_cast<int>(std::clamp<long>(m_rate, kRateMin, kRateMax));
    settings.volume = std::clamp<int>(m_volume, kVolumeMin, kVolumeMax);
    settings.format = textAt(formatNames(), m_formatRow);
}

void ConsoleVoice::apply(const SavedSettings& settings, std::optional<int> chosenVoice) {
    // A chosen index is taken as it is, so it must be a valid position in voiceNames(). Without
    // one, the current selection is handed to the search as its starting point.
    m_voiceIndex =
        chosenVoice ? *chosenVoice : selectByPrefix(m_voiceNames, settings.voice, m_voiceIndex);
    m_formatRow = selectByPrefix(formatNames(), settings.format, m_formatRow);
    m_speech->ChangeVoice(m_voiceIndex < 0 ? nullptr
                                           : m_voiceTokens[static_cast<std::size_t>(m_voiceIndex)]);
    // The engine wants the format's code, not its row, so the row is looked up in the table; -1 is
    // passed on when no row is selected.
    m_speech->ChangeFormat(m_audioOut,
                           m_formatRow < 0 ? -1 : AudioFormatTable::row(m_formatRow).code);
    // m_rate and m_volume are not updated, so fillDefaults keeps answering the rate and volume
    // read at construction.
    m_speech->ChangeRate(std::clamp(settings.rate, kRateMin, kRateMax));
    m_speech->ChangeVolume(std::clamp(settings.volume, kVolumeMin, kVolumeMax));
}

RenderSettings ConsoleVoice::renderSettings() const {
    return CurrentRenderSettings(*m_speech);
}

HRESULT ConsoleVoice::speak(const std::string& spoken) {
    return m_speech->SpeakAndWait(spoken);
}

} // namespace quorvane
