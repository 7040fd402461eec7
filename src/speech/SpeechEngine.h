#pragma once

#include "SpeechPlatform.h"
#include "common/Characters.h"
#include "common/MessageBox.h"
#include "common/Translation.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quorvane {

class ReplacingFile;

constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

// The drop-down list FillVoiceList fills; the Voice list adapts to it.
struct VoiceList {
    virtual ~VoiceList() = default;
    // The new entry's index, or CB_ERR / CB_ERRSPACE when the list refuses it.
    virtual int addString(const std::string& text) = 0;
    virtual void setItemData(int index, std::shared_ptr<SpObjectToken> token) = 0;
    virtual void setCurSel(int index) = 0;
};

// What GetOutputFormat learned about the voice's current output.
struct OutputFormat {
    bool obtained = false;       // the voice answered exactly S_OK with an output
    HRESULT formatResult = S_OK; // GetFormat's result; meaningful only when obtained
    std::shared_ptr<SpStreamFormat> output;
    StreamFormat format;
};

// The speech operations the program is built on: reading the output format,
// listing voices, making the default audio output, rendering a text into a
// WAV file, and turning a failed result into a warning.
class SpeechEngine {
public:
    SpeechEngine(std::shared_ptr<SpVoice> voice, MessageBox& messageBox);

    const std::shared_ptr<SpVoice>& voice() const { return m_voice; }

    OutputFormat GetOutputFormat() const;

    // Fills `list` with the voices of `categoryId`, each by its description.
    HRESULT FillVoiceList(VoiceList& list, const std::string& categoryId) const;

    HRESULT CreateDefaultAudioOutput(const std::string& categoryId,
                                     std::shared_ptr<SpAudio>& audio) const;

    // The choices of the voice controls, each applied as the window's
    // handlers apply them and reported with their message when refused; the
    // command line makes the same choices through the same calls.
    // `selected` null selects the default voice.
    void ChangeVoice(const std::shared_ptr<SpObjectToken>& selected);
    // Points the voice at `audio` in the format of list code `code`.
    void ChangeFormat(const std::shared_ptr<SpAudio>& audio, int code);
    void ChangeRate(int rate);
    void ChangeVolume(int volume);

    // How SpeakAndWait and SpeakToWaveFile wait for the voice to be done
    // with `spoken`: by default they block until it is. A window sets one
    // that keeps its events running and may stop the speaking (purging the
    // voice, and waiting for that). It answers S_OK when the voice is done,
    // or E_ABORT when the speaking was stopped: the caller then shows no box
    // of its own, and writes no file.
    using SpeechWait = std::function<HRESULT(SpVoice& voice, const std::string& spoken)>;
    void setSpeechWait(SpeechWait wait) { m_wait = std::move(wait); }

    // Speaks `spoken` (markup interpreted) on the voice's output, waits for
    // the end and reports a failure; as the Sample button does.
    HRESULT SpeakAndWait(const std::string& spoken);
    // The same without waiting: what was still being spoken stops, and the
    // caller goes on while `spoken` is heard.
    HRESULT SpeakWithoutWaiting(const std::string& spoken);
    // Why the sound output could not be reached at the last try, in the
    // sound server's words; empty when it could, or when the voice speaks
    // into something else.
    std::string soundOutputFailure() const;
    // The box the two above show when `spoken` could not be spoken; a front
    // end that knows how to word the cause sets it. SpeakErrorText otherwise.
    void setSpeakFailureText(std::function<std::string(const std::string& spoken)> text) {
        m_speakFailureText = std::move(text);
    }

    // The box shown when a text could not be spoken: "Speak error for "..."",
    // quoting at most the text's first 200 characters.
    static std::string SpeakErrorText(const std::string& text) {
        return filledIn(translated("SpeechEngine", "Speak error for \"%1\""),
                        {quotedInMessage(text)}) +
               "\r\n";
    }

    // Renders `text` (markup interpreted) into the WAV file `path` in the
    // format of the voice's current output, and reports its own failures.
    // The file appears under `path` only when the rendering succeeded; an
    // older file there (or a link) is replaced then and left alone
    // otherwise. A name longer than the folder's file system allows fails
    // before anything is rendered. Gives S_OK, or the code that failed (as
    // made from errno for a file failure), so that a caller can tell a
    // failure of the folder from one of this name. A relative `path` is
    // taken inside the folder open as `folder`.
    HRESULT SpeakToWaveFile(const std::filesystem::path& path, const std::string& text,
                            int folder = AT_FDCWD);

    // True for a success code; otherwise shows a warning with the code and
    // its system text (ComErrorText), and answers false.
    bool ReportComError(HRESULT code) const;
    // The warning ReportComError shows for `code`: "COM Error <code>" and
    // the system's text on the next line.
    static std::string ComErrorText(HRESULT code);

    // Why the last SpeakToWaveFile could not make or write its file, in the
    // file system's words ("Invalid argument"); empty when no file failed.
    const std::string& fileFailure() const { return m_fileFailure; }
    // After SpeakToWaveFile succeeded: Hash64 of the bytes it wrote.
    const std::string& writtenHash() const { return m_writtenHash; }

private:
    HRESULT waitUntilDone(const std::string& spoken);
    HRESULT renderInto(const OutputFormat& current, const std::string& text,
                       std::shared_ptr<SpStream>& stream);

    std::shared_ptr<SpVoice> m_voice;
    MessageBox& m_messageBox;
    std::string m_fileFailure;
    std::string m_writtenHash;
    std::function<std::string(const std::string&)> m_speakFailureText = SpeakErrorText;
    SpeechWait m_wait;
};

} // namespace quorvane
