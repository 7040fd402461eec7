/*
 * Sets up a voice and its speech engine, fills the lists of voices and formats, and passes the
 * user's choices on to the engine. The constructor makes the voice, builds the engine on it, then
 * reads the current format, voices, rate and volume into fields. Voices and formats are held as
 * row numbers, and names are matched to rows when choices are applied. The setters go straight
 * through the engine or voice, so they need a constructor that obtained a voice.
 */
#include "VoiceSetup.h"

#include "PrefixSearch.h"
#include "SettingsKeys.h"
#include "UserChoices.h"
#include "UserTexts.h"
#include "common/Translation.h"
#include "generate/PromptRenderer.h"
#include "speech/AudioFormatTable.h"

namespace quorvane {
namespace {

// Collects what the engine puts in the Voice list.
class VoiceNames : public VoiceList {
public:
    // The references write straight into the owner's lists, so a fill that fails halfway leaves
    // the rows added so far.
    VoiceNames(std::vector<std::string>& names, std::vector<std::shared_ptr<SpObjectToken>>& tokens,
               int& selected)
        : m_names(names), m_tokens(tokens), m_selected(selected) {}

    int addString(const std::string& text) override {
        m_names.push_back(text);
        // An empty token holds the row's place until setItemData, so one index fits both lists.
        m_tokens.emplace_back();
        return static_cast<int>(m_names.size()) - 1;
    }
    void setItemData(int index, std::shared_ptr<SpObjectToken> token) override {
        // at() throws for an index that addString has not handed out.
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

// When no voice is made, m_speech stays null and setUp is not run.
VoiceSetup::VoiceSetup(MessageBox& messages, VoiceSources sources) : m_messages(messages) {
    sources.createVoice(m_voice);
    if (!m_voice)
        return;
    m_speech = std::make_unique<SpeechEngine>(m_voice, m_messages);
    // Without a sound server speaking fails for a reason the user can fix.
    m_speech->setSpeakFailureText([this](const std::string& spoken) {
        // The reason is asked for when speaking fails, not now. The captured pointer ties the
        // callback to this object's address.
        return speakFailureText(spoken, m_speech->soundOutputFailure());
    });
    m_setUpResult = setUp(sources);
}

VoiceSetup::~VoiceSetup() {
    // The audio output goes before the voice that may still point at it.
    m_audioOut.reset();
    m_speech.reset();
    m_voice.reset();
}

// Stops at the first failing result it checks, leaving the later fields as they were.
HRESULT VoiceSetup::setUp(const VoiceSources& sources) {
    HRESULT result = selectCurrentFormat();
    if (FAILED(result))
        return result;
    VoiceNames list(m_voiceNames, m_voiceTokens, m_voiceIndex);
    result = m_speech->FillVoiceList(list, sources.voicesCategory);
    if (FAILED(result))
        return result;
    m_speech->CreateDefaultAudioOutput(sources.audioOutputCategory, m_audioOut);
    result = m_voice->GetRate(m_rate);
    if (FAILED(result))
        return result;
    return m_voice->GetVolume(m_volume);
}

HRESULT VoiceSetup::selectCurrentFormat() {
    const OutputFormat current = m_speech->GetOutputFormat();
    if (!current.obtained) {
        // Having no current format is not an error: the first row is taken and setup goes on.
        m_formatRow = 0;
        return S_OK;
    }
    if (FAILED(current.formatResult))
        return current.formatResult;
    // A format outside the table gives row -1, which textAt turns into an empty name.
    m_formatRow = AudioFormatTable::rowOfCode(CodeFromFormat(current.format)).value_or(-1);
    return S_OK;
}

std::vector<std::string> VoiceSetup::formatNames() {
    std::vector<std::string> names;
    for (const auto& row : AudioFormatTable::rows())
        names.emplace_back(row.label);
    return names;
}

std::vector<std::string> VoiceSetup::engineNames() const {
    std::vector<std::string> engines;
    for (const auto& token : m_voiceTokens) {
        std::string engine;
        if (token)
            token->GetStringValue("Vendor", engine);
        // Added even when empty, so that engine names line up with the voice rows.
        engines.push_back(engine);
    }
    return engines;
}

std::string VoiceSetup::voiceNameOf(const std::string& tokenId) const {
    if (tokenId.empty())
        return translated("VoiceSetup", "the engines' default voice");
    for (std::size_t i = 0; i < m_voiceTokens.size(); ++i) {
        std::string id;
        if (m_voiceTokens[i] && SUCCEEDED(m_voiceTokens[i]->GetId(id)) && id == tokenId)
            return m_voiceNames[i];
    }
    // An unlisted id is shown by its last part: "Voices\Anna" gives "Anna (not on this machine)".
    // An id with no backslash is shown whole.
    const std::size_t cut = tokenId.find_last_of('\\');
    return filledIn(translated("VoiceSetup", "%1 (not on this machine)"),
                    {tokenId.substr(cut == std::string::npos ? 0 : cut + 1)});
}

int VoiceSetup::rate() const {
    return static_cast<int>(kRateRange.clamp(static_cast<int>(m_rate)));
}

int VoiceSetup::volume() const {
    return kVolumeRange.clamp(m_volume);
}

void VoiceSetup::fillDefaults(UserChoices& choices) const {
    choices.voice = textAt(m_voiceNames, m_voiceIndex);
    choices.rate = rate();
    choices.volume = volume();
    choices.format = textAt(formatNames(), m_formatRow);
}

// A chosenVoice row wins over the saved voice name, which is then not searched for.
void VoiceSetup::apply(const UserChoices& choices, std::optional<int> chosenVoice) {
    selectVoice(chosenVoice ? *chosenVoice
                            : selectByPrefix(m_voiceNames, choices.voice, m_voiceIndex));
    selectFormat(selectByPrefix(formatNames(), choices.format, m_formatRow));
    setRate(choices.rate);
    setVolume(choices.volume);
    setTrimAndLevel(choices.trimAndLevel);
    setLoudnessTarget(choices.loudnessTarget);
}

void VoiceSetup::selectVoice(int index) {
    // The index is kept even when it is outside the list; the engine then gets a null token.
    m_voiceIndex = index;
    const bool inList = index >= 0 && index < static_cast<int>(m_voiceTokens.size());
    m_speech->ChangeVoice(inList ? m_voiceTokens[static_cast<std::size_t>(index)] : nullptr);
}

void VoiceSetup::selectFormat(int row) {
    m_formatRow = row;
    m_speech->ChangeFormat(m_audioOut, row < 0 ? -1 : AudioFormatTable::row(row).code);
}

void VoiceSetup::setRate(int rate) {
    m_rate = kRateRange.clamp(rate);
    m_speech->ChangeRate(static_cast<int>(m_rate));
}

void VoiceSetup::setVolume(int volume) {
    // Clamped before narrowing, since -1 cast directly to 16 bits would become 65535.
    m_volume = static_cast<std::uint16_t>(kVolumeRange.clamp(volume));
    m_speech->ChangeVolume(m_volume);
}

void VoiceSetup::setTrimAndLevel(bool on) {
    m_voice->SetTrimAndLevel(on);
}

void VoiceSetup::setLoudnessTarget(int lufs) {
    m_voice->SetLoudnessTarget(lufs);
}

RenderSettings VoiceSetup::renderSettings() const {
    return CurrentRenderSettings(*m_speech);
}

} // namespace quorvane
