#include "SpeechEngine.h"

#include "common/Hash64.h"

#include "AudioFormatTable.h"
#include "WaveFileWriter.h"

#include "common/FileError.h"
#include "common/ReplacingFile.h"

#include <optional>
#include <string_view>

namespace quorvane {
namespace {

constexpr unsigned kSpeakFlags = SPF_ASYNC | SPF_IS_XML;

// Creates the file the prompt is rendered into, beside its final name.
// `why` takes the file system's own reason, which the code made from it
// can only approximate (a name FAT refuses reads "Access is denied").
HRESULT createReplacement(const std::filesystem::path& path, int folder,
                          std::optional<ReplacingFile>& file, std::string& why) {
    try {
        file.emplace(path, ReplacingFile::Durability::Renamed, folder);
        return S_OK;
    } catch (const FileError& error) {
        why = error.reason();
        return hresultFromErrno(error.errorNumber(), path);
    }
}

HRESULT writeAndCommit(ReplacingFile& file, std::string_view bytes, std::string& why) {
    try {
        file.write(bytes);
        file.commit();
        return S_OK;
    } catch (const FileError& error) {
        why = error.reason();
        return hresultFromErrno(error.errorNumber(), file.target());
    }
}

// At most this many characters of a name are quoted in a message, so that
// a huge name cannot flood the window.
// The warning for a name whose prompt would pass the length a prompt may have.
std::string tooLongText(const std::string& text) {
    return filledIn(translated("SpeechEngine", "The prompt for \"%1\" would be longer than %2 "
                                               "minutes; nothing was written for it."),
                    {quotedInMessage(text), std::to_string(WaveFileWriter::kLongestSeconds / 60)}) +
           "\r\n";
}

} // namespace

SpeechEngine::SpeechEngine(std::shared_ptr<SpVoice> voice, MessageBox& messageBox)
    : m_voice(std::move(voice)), m_messageBox(messageBox) {}

OutputFormat SpeechEngine::GetOutputFormat() const {
    OutputFormat result;
    result.obtained = m_voice->GetOutputStream(result.output) == S_OK && result.output != nullptr;
    if (result.obtained)
        result.formatResult = result.output->GetFormat(result.format);
    else
        result.output.reset();
    return result;
}

HRESULT SpeechEngine::FillVoiceList(VoiceList& list, const std::string& categoryId) const {
    SpObjectTokenCategory category(m_voice->registry());
    std::shared_ptr<SpEnumTokens> tokens;
    HRESULT hr = category.SetId(categoryId, false);
    if (SUCCEEDED(hr))
        hr = category.EnumTokens(tokens);
    if (hr != S_OK)
        return SPERR_NO_MORE_ITEMS;

    HRESULT result = S_OK;
    bool selected = false;
    std::shared_ptr<SpObjectToken> token;
    while (tokens->Next(token) == S_OK) {
        std::string description;
        result = token->GetStringValue("", description);
        if (SUCCEEDED(result)) {
            const int index = list.addString(description);
            if (index == CB_ERR || index == CB_ERRSPACE) {
                result = E_OUTOFMEMORY;
            } else {
                list.setItemData(index, token);
                if (!selected) {
                    list.setCurSel(index);
                    selected = true;
                }
            }
        }
        token.reset(); // a refused token goes; the list holds the others
    }
    return result;
}

HRESULT SpeechEngine::CreateDefaultAudioOutput(const std::string& categoryId,
                                               std::shared_ptr<SpAudio>& audio) const {
    audio.reset();
    SpObjectTokenCategory category(m_voice->registry());
    std::string tokenId;
    HRESULT hr = category.SetId(categoryId, true);
    if (SUCCEEDED(hr))
        hr = category.GetDefaultTokenId(tokenId);
    if (SUCCEEDED(hr)) {
        SpObjectToken token(m_voice->registry());
        hr = token.SetId(tokenId);
        if (SUCCEEDED(hr))
            hr = token.CreateInstance(audio);
    }
    return hr;
}

HRESULT SpeechEngine::renderInto(const OutputFormat& current, const std::string& text,
                                 std::shared_ptr<SpStream>& stream) {
    HRESULT hr = CreateStream(stream);
    if (SUCCEEDED(hr)) {
        hr = stream->BindToMemory(current.format.formatId(), current.format.waveFormat());
        if (FAILED(hr))
            stream.reset();
    }
    if (!ReportComError(hr))
        return hr;
    hr = m_voice->SetOutput(stream);
    if (!ReportComError(hr))
        return hr;
    // A failure of Speak itself shows only in the speak-error box.
    return m_voice->Speak(text, kSpeakFlags);
}

void SpeechEngine::ChangeVoice(const std::shared_ptr<SpObjectToken>& selected) {
    std::shared_ptr<SpObjectToken> inUse;
    HRESULT result = m_voice->GetVoice(inUse);
    if (SUCCEEDED(result) && inUse != selected) {
        result = m_voice->Speak({}, SPF_PURGEBEFORESPEAK);
        if (SUCCEEDED(result))
            result = m_voice->SetVoice(selected);
    }
    if (FAILED(result))
        m_messageBox.show(translated("SpeechEngine", "Error changing voices") + "\r\n", MB_OK);
}

void SpeechEngine::ChangeFormat(const std::shared_ptr<SpAudio>& audio, int code) {
    StreamFormat format;
    FormatFromCode(code, format);
    HRESULT result = audio ? audio->SetFormat(format) : E_FAIL;
    if (SUCCEEDED(result))
        result = m_voice->SetOutput(audio);
    if (FAILED(result))
        m_messageBox.show(translated("SpeechEngine", "Format rejected") + "\r\n", MB_OK);
}

void SpeechEngine::ChangeRate(int rate) {
    if (FAILED(m_voice->SetRate(rate)))
        m_messageBox.show(translated("SpeechEngine", "Error setting rate") + "\r\n", MB_OK);
}

void SpeechEngine::ChangeVolume(int volume) {
    if (FAILED(m_voice->SetVolume(static_cast<std::uint16_t>(volume))))
        m_messageBox.show(translated("SpeechEngine", "Error setting volume") + "\r\n", MB_OK);
}

HRESULT SpeechEngine::waitUntilDone(const std::string& spoken) {
    if (m_wait)
        return m_wait(*m_voice, spoken);
    return m_voice->WaitUntilDone(INFINITE);
}

HRESULT SpeechEngine::SpeakAndWait(const std::string& spoken) {
    const HRESULT spoke = m_voice->Speak(spoken, kSpeakFlags);
    if (SUCCEEDED(spoke) && waitUntilDone(spoken) == E_ABORT)
        return E_ABORT; // stopped: nothing failed
    if (FAILED(spoke))
        m_messageBox.show(m_speakFailureText(spoken), MB_OK);
    const HRESULT resumed = m_voice->Resume();
    if (FAILED(resumed))
        m_messageBox.show(translated("SpeechEngine", "Speak error") + "\r\n", MB_OK);
    return FAILED(spoke) ? spoke : resumed;
}

HRESULT SpeechEngine::SpeakWithoutWaiting(const std::string& spoken) {
    const HRESULT spoke = m_voice->Speak(spoken, kSpeakFlags | SPF_PURGEBEFORESPEAK);
    if (FAILED(spoke))
        m_messageBox.show(m_speakFailureText(spoken), MB_OK);
    return spoke;
}

std::string SpeechEngine::soundOutputFailure() const {
    std::shared_ptr<SpStreamFormat> output;
    if (m_voice->GetOutputStream(output) != S_OK)
        return {};
    const auto audio = std::dynamic_pointer_cast<SpAudio>(output);
    return audio ? audio->connectFailure() : std::string();
}

// The file is rendered under a temporary name beside its final one and moved
// into place only when complete, so a failed rendering never destroys an
// older prompt nor leaves a truncated one under the final name.
HRESULT SpeechEngine::SpeakToWaveFile(const std::filesystem::path& path, const std::string& text,
                                      int folder) {
    const OutputFormat current = GetOutputFormat();
    std::shared_ptr<SpStreamFormat> previous = current.obtained ? current.output : nullptr;
    HRESULT hr = current.obtained ? current.formatResult : E_FAIL;

    std::optional<ReplacingFile> file;
    std::shared_ptr<SpStream> stream;
    m_fileFailure.clear();
    m_writtenHash.clear();
    if (ReportComError(hr)) {
        // A name too long for the folder fails here, before anything is rendered.
        hr = createReplacement(path, folder, file, m_fileFailure);
        if (ReportComError(hr))
            hr = renderInto(current, text, stream);
    }

    // A stop leaves what was rendered unfinished: no file is made of it.
    const bool stopped = stream && waitUntilDone(text) == E_ABORT;
    m_voice->WaitUntilDone(INFINITE);
    m_voice->SetOutput(previous);
    previous.reset();
    if (stopped)
        return E_ABORT; // the temporary file goes with `file`

    // Nothing renders into the stream any more: finish the file in memory,
    // write it out in one pass from its start, then put it in place.
    if (stream) {
        const HRESULT closed = stream->Close();
        if (SUCCEEDED(hr) && FAILED(closed)) {
            hr = closed;
            if (hr == WaveFileWriter::kTooLong)
                m_messageBox.show(tooLongText(text), MB_ICONWARNING);
            else
                ReportComError(hr);
        }
    }
    if (SUCCEEDED(hr)) {
        hr = writeAndCommit(*file, stream->bytes(), m_fileFailure);
        // What the file holds, for telling it from a user's file later.
        if (SUCCEEDED(hr))
            m_writtenHash = Hash64::hexOf(stream->bytes());
        ReportComError(hr);
    }
    stream.reset();
    if (FAILED(hr)) {
        file.reset(); // takes the temporary file with it
        m_messageBox.show(SpeakErrorText(text), MB_OK);
    }
    return hr;
}

bool SpeechEngine::ReportComError(HRESULT code) const {
    if (SUCCEEDED(code))
        return true;
    m_messageBox.show(ComErrorText(code), MB_ICONWARNING);
    return false;
}

std::string SpeechEngine::ComErrorText(HRESULT code) {
    return filledIn(translated("SpeechEngine", "COM Error %1"), {std::to_string(code)}) + "\n" +
           systemMessageText(code);
}

} // namespace quorvane
