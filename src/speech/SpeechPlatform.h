#pragma once

#include "PromptLeveller.h"
#include "ResultCodes.h"
#include "SampleRateConverter.h"
#include "VoiceRegistry.h"
#include "SpeechErrors.h"
#include "StreamFormat.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorvane {

class PulsePlayer;
class WaveFileWriter;

// Speak flags.
constexpr unsigned SPF_DEFAULT = 0;
constexpr unsigned SPF_ASYNC = 1;
constexpr unsigned SPF_PURGEBEFORESPEAK = 2;
constexpr unsigned SPF_IS_XML = 8;

constexpr unsigned long INFINITE = 0xFFFFFFFFul;

// File stream modes: only "create or replace" is offered.
constexpr unsigned SPFM_CREATE_ALWAYS = 3;

constexpr const char* SPCAT_VOICES = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
constexpr const char* SPCAT_AUDIOOUT =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput";

// Something with an audio format that a voice can speak into.
class SpStreamFormat {
public:
    virtual ~SpStreamFormat() = default;

    virtual HRESULT GetFormat(StreamFormat& format) = 0;

    // How a voice renders into this output. prepareRendering runs in Speak on
    // the caller's thread, so that an output that cannot take audio fails
    // Speak itself; the other three run on the engine thread around one
    // rendering of 16-bit mono samples at the engine's rate. An output that
    // takes no audio fails them all.
    virtual HRESULT prepareRendering() { return E_FAIL; }
    virtual HRESULT beginRendering(int /*engineRate*/) { return E_FAIL; }
    virtual HRESULT writeSamples(const std::int16_t* /*samples*/, std::size_t /*count*/) {
        return E_FAIL;
    }
    // `outcome` is the rendering's result; the output finishes it either way.
    virtual HRESULT endRendering(HRESULT /*outcome*/) { return E_FAIL; }
};

// An output that takes PCM audio in its wave format: converts the engine's
// audio to that rate and channel count and hands it on as 16-bit frames.
class SpWaveOutput : public SpStreamFormat {
public:
    explicit SpWaveOutput(const WaveFormatEx& wave = {});
    ~SpWaveOutput() override;

    // The wave format audio is converted to.
    HRESULT GetFormat(StreamFormat& format) override;

    HRESULT beginRendering(int engineRate) override;
    HRESULT writeSamples(const std::int16_t* samples, std::size_t count) override;
    HRESULT endRendering(HRESULT outcome) override;

protected:
    virtual HRESULT writeFrames(const std::int16_t* interleaved, std::size_t frames) = 0;
    virtual HRESULT finishRendering(HRESULT outcome) = 0;

    // Guards the output's state between the caller's thread and the engine thread.
    mutable std::recursive_mutex m_mutex;
    WaveFormatEx m_wave;

private:
    HRESULT handOn(const std::int16_t* samples, std::size_t count);

    std::unique_ptr<SampleRateConverter> m_converter;
    int m_channels = 1;
};

// A PCM wave description check shared by the outputs: PCM, 1 or 2 channels,
// 8 or 16 bits, a rate between 1000 and 192000 Hz.
bool isSupportedWaveFormat(const FormatId& formatId, const WaveFormatEx* wave);

// The format of a new audio output: 22,050 Hz, 16-bit, mono (espeak-ng's
// own). Every engine's audio is converted to it, flite's 16 kHz too.
WaveFormatEx engineWaveFormat();

// The default sound output (PulseAudio). It connects when it first plays, so
// a machine without a sound server still starts.
class SpAudio : public SpWaveOutput {
public:
    SpAudio();
    ~SpAudio() override;

    // E_INVALIDARG for anything but the PCM formats the layer renders.
    HRESULT SetFormat(const StreamFormat& format);

    HRESULT prepareRendering() override;

    // The sound server's own words for why the last connection failed
    // ("Connection refused"); empty once a connection succeeded.
    std::string connectFailure() const;

protected:
    HRESULT writeFrames(const std::int16_t* interleaved, std::size_t frames) override;
    HRESULT finishRendering(HRESULT outcome) override;

private:
    HRESULT connect();

    std::unique_ptr<PulsePlayer> m_player;
    std::string m_connectFailure;
};

// A stream bound to a WAV file. The file is made in memory and written out
// whole, front to back, when the stream is closed (or released) and no voice
// renders into it any more. A file is bounded in length (WaveFileWriter):
// audio past that fails it.
class SpStream : public SpWaveOutput {
public:
    SpStream();
    ~SpStream() override;

    // Creates or replaces `path` as a WAV file in `wave`'s format. File
    // errors are codes made from errno (a missing folder: path not found).
    HRESULT BindToFile(const std::filesystem::path& path, unsigned mode, const FormatId& formatId,
                       const WaveFormatEx* wave);
    // Makes the WAV file in memory only: once Close succeeded, bytes() holds
    // it, for the caller to write where it wants.
    HRESULT BindToMemory(const FormatId& formatId, const WaveFormatEx* wave);
    // SPERR_UNINITIALIZED before binding.
    HRESULT GetFormat(StreamFormat& format) override;
    // Finishes the file. Fails when any rendering into it, or the file
    // itself, failed: then the file is not to be trusted.
    HRESULT Close();
    // The whole file once Close succeeded; empty otherwise.
    const std::string& bytes() const;

    HRESULT prepareRendering() override;

protected:
    HRESULT writeFrames(const std::int16_t* interleaved, std::size_t frames) override;
    HRESULT finishRendering(HRESULT outcome) override;

private:
    HRESULT bind(const FormatId& formatId, const WaveFormatEx* wave);
    HRESULT writeOut();

    std::unique_ptr<WaveFileWriter> m_writer;
    // The file BindToFile opened, written at Close; -1 for a stream in memory.
    int m_fd = -1;
    std::filesystem::path m_path;
    HRESULT m_failure = S_OK;
};

// One entry of a token category: a voice or an audio output.
class SpObjectToken {
public:
    explicit SpObjectToken(std::shared_ptr<VoiceRegistry> registry = VoiceRegistry::installed());

    // Opens the token `tokenId` (token ids are unique across categories);
    // SPERR_NOT_FOUND when the store has none (tokens are never created here).
    HRESULT SetId(const std::string& tokenId);
    HRESULT GetId(std::string& tokenId) const;
    // An empty name reads the default value, the description.
    HRESULT GetStringValue(const std::string& valueName, std::string& value) const;
    // The object of an audio-output token.
    HRESULT CreateInstance(std::shared_ptr<SpAudio>& audio) const;

    // The engine voice this token names; null for other tokens.
    const VoiceRegistry::Voice* engineVoice() const;
    const std::shared_ptr<VoiceRegistry>& registry() const { return m_registry; }

private:
    std::shared_ptr<VoiceRegistry> m_registry;
    std::string m_id;
    std::map<std::string, std::string> m_values;
};

// Hands out a category's tokens one at a time.
class SpEnumTokens {
public:
    explicit SpEnumTokens(std::vector<std::shared_ptr<SpObjectToken>> tokens);

    // S_OK with the next token, S_FALSE (and no token) at the end.
    HRESULT Next(std::shared_ptr<SpObjectToken>& token);
    HRESULT GetCount(unsigned long& count) const;

private:
    std::vector<std::shared_ptr<SpObjectToken>> m_tokens;
    std::size_t m_next = 0;
};

class SpObjectTokenCategory {
public:
    explicit SpObjectTokenCategory(
        std::shared_ptr<VoiceRegistry> registry = VoiceRegistry::installed());

    // SPERR_NOT_FOUND for an unknown category unless it may be created (empty).
    HRESULT SetId(const std::string& categoryId, bool createIfNotExist);
    HRESULT GetId(std::string& categoryId) const;
    // Every token of the category, each a new token object.
    HRESULT EnumTokens(std::shared_ptr<SpEnumTokens>& tokens) const;
    // SPERR_NOT_FOUND when the category has no tokens.
    HRESULT GetDefaultTokenId(std::string& tokenId) const;

private:
    std::shared_ptr<VoiceRegistry> m_registry;
    std::string m_id;
};

// The voice: speaks texts with one engine voice, rate and volume into one
// output. Speaking runs on the layer's engine thread; Speak with SPF_ASYNC
// queues the text and returns at once.
class SpVoice {
public:
    explicit SpVoice(std::shared_ptr<VoiceRegistry> registry);
    // Discards queued speech and waits for the rendering in progress to stop.
    ~SpVoice();
    SpVoice(const SpVoice&) = delete;
    SpVoice& operator=(const SpVoice&) = delete;

    HRESULT GetRate(long& rate) const;
    // -10..10, 0 being the engine's normal speed; values beyond are clamped.
    HRESULT SetRate(long rate);
    HRESULT GetVolume(std::uint16_t& volume) const;
    // 0 (silence) to 100 (full level); E_INVALIDARG above 100.
    HRESULT SetVolume(std::uint16_t volume);
    // Whether each prompt's leading and trailing silence is cut and its
    // loudness brought to the common level (PromptLeveller) before the
    // volume scales it. The prompt is then held whole until the engine is
    // done, so speaking starts at the end of the rendering.
    void SetTrimAndLevel(bool on);
    bool GetTrimAndLevel() const;
    // The loudness levelling brings a prompt to, in LUFS
    // (PromptLeveller::kLoudnessTargets); another value takes the nearest.
    void SetLoudnessTarget(int lufs);
    int GetLoudnessTarget() const;

    // The token in use: the one last set, or the default voice's.
    HRESULT GetVoice(std::shared_ptr<SpObjectToken>& token);
    // A null token selects the default voice; E_INVALIDARG for a token that
    // names no voice of this voice's engines.
    HRESULT SetVoice(std::shared_ptr<SpObjectToken> token);

    // Speaks `textUtf8` (markup interpreted with SPF_IS_XML). Without
    // SPF_ASYNC it returns when the text is rendered, with the rendering's
    // result. SPF_PURGEBEFORESPEAK first discards what is queued and stops the
    // rendering in progress. Fails at once when the output cannot take audio.
    HRESULT Speak(const std::string& textUtf8, unsigned flags);
    // S_OK once everything queued is rendered, S_FALSE when `milliseconds`
    // passed first (INFINITE waits for ever).
    HRESULT WaitUntilDone(unsigned long milliseconds);
    HRESULT Resume();

    // A null output returns the voice to a new default audio output. Audio is
    // always converted to the output's format.
    HRESULT SetOutput(std::shared_ptr<SpStreamFormat> output);
    HRESULT GetOutputStream(std::shared_ptr<SpStreamFormat>& output) const;

    const std::shared_ptr<VoiceRegistry>& registry() const { return m_registry; }

    struct Queue;

private:
    std::shared_ptr<VoiceRegistry> m_registry;
    std::shared_ptr<Queue> m_queue;
    std::shared_ptr<SpObjectToken> m_token;
    std::shared_ptr<SpObjectToken> m_defaultToken;
    std::shared_ptr<SpStreamFormat> m_output;
    long m_rate = 0;
    std::uint16_t m_volume = 100;
    bool m_trimAndLevel = false;
    int m_loudnessTarget = PromptLeveller::kDefaultTarget;
};

// Creates a voice on `registry`; fails (no voice) when it offers no voice,
// as when no engine could be started. Without espeak-ng's data only its
// engine is missing and flite's voices remain.
HRESULT CreateVoice(std::shared_ptr<SpVoice>& voice);
HRESULT CreateVoice(std::shared_ptr<SpVoice>& voice, std::shared_ptr<VoiceRegistry> registry);
HRESULT CreateStream(std::shared_ptr<SpStream>& stream);

} // namespace quorvane
