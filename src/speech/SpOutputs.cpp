// The outputs a voice speaks into: the default sound output and WAV file streams.
#include "PulsePlayer.h"
#include "SpeechPlatform.h"
#include "WaveFileWriter.h"
#include "common/DescriptorIo.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace quorvane {
namespace {

// In samples per second; both limits are themselves allowed.
constexpr std::uint32_t kMinimumRate = 1000;
constexpr std::uint32_t kMaximumRate = 192000;

} // namespace

// The null test has to stay ahead of the fields, which are read only when it holds.
bool isSupportedWaveFormat(const FormatId& formatId, const WaveFormatEx* wave) {
    return formatId == SPDFID_WaveFormatEx && wave != nullptr &&
           wave->wFormatTag == WAVE_FORMAT_PCM && (wave->nChannels == 1 || wave->nChannels == 2) &&
           (wave->wBitsPerSample == 8 || wave->wBitsPerSample == 16) &&
           wave->nSamplesPerSec >= kMinimumRate && wave->nSamplesPerSec <= kMaximumRate;
}

WaveFormatEx engineWaveFormat() {
    return pcmWaveFormat(22050, 1, 16);
}

// --- SpWaveOutput ---

SpWaveOutput::SpWaveOutput(const WaveFormatEx& wave) : m_wave(wave) {}
SpWaveOutput::~SpWaveOutput() = default;

// SpStream::GetFormat calls this with m_mutex already held, so the mutex must be one that its
// owner can lock again.
HRESULT SpWaveOutput::GetFormat(StreamFormat& format) {
    std::lock_guard lock(m_mutex);
    format.assign(SPDFID_WaveFormatEx, &m_wave);
    return S_OK;
}

// Each rendering gets a converter of its own, from the engine's rate to the output's. Its callback
// runs inside writeSamples and endRendering, which hold m_mutex, so handOn and the writeFrames
// overrides take no lock themselves.
HRESULT SpWaveOutput::beginRendering(int engineRate) {
    std::lock_guard lock(m_mutex);
    m_channels = m_wave.nChannels;
    m_converter = std::make_unique<SampleRateConverter>(
        engineRate, m_wave.nSamplesPerSec,
        [this](const std::int16_t* samples, std::size_t count) { return handOn(samples, count); });
    return m_converter->status();
}

HRESULT SpWaveOutput::writeSamples(const std::int16_t* samples, std::size_t count) {
    std::lock_guard lock(m_mutex);
    if (!m_converter)
        return E_FAIL;
    return m_converter->write(samples, count);
}

// Only a rendering that went well is flushed, as the converter may still hold its last samples; a
// failed flush becomes the outcome. finishRendering is called either way, and after the flush, so
// that it sees the complete audio.
HRESULT SpWaveOutput::endRendering(HRESULT outcome) {
    std::lock_guard lock(m_mutex);
    if (m_converter && SUCCEEDED(outcome))
        outcome = m_converter->flush();
    m_converter.reset();
    return finishRendering(outcome);
}

// Mono converted samples become interleaved frames of the output's channels
// (the formats have one or two).
HRESULT SpWaveOutput::handOn(const std::int16_t* samples, std::size_t count) {
    if (m_channels == 1)
        return writeFrames(samples, count);
    // Kept between renderings, like the converter's buffer (one engine thread).
    thread_local std::vector<std::int16_t> frames;
    // The buffer only grows and may be longer than this chunk, so the frame count passed on says
    // how much of it is valid.
    if (frames.size() < 2 * count)
        frames.resize(2 * count);
    // Both channels get the same sample: 5, 7 becomes 5, 5, 7, 7, which is still two frames.
    for (std::size_t i = 0; i < count; ++i) {
        frames[2 * i] = samples[i];
        frames[2 * i + 1] = samples[i];
    }
    return writeFrames(frames.data(), count);
}

// --- SpAudio ---

SpAudio::SpAudio() : SpWaveOutput(engineWaveFormat()), m_player(std::make_unique<PulsePlayer>()) {}
SpAudio::~SpAudio() = default;

HRESULT SpAudio::SetFormat(const StreamFormat& format) {
    if (!isSupportedWaveFormat(format.formatId(), format.waveFormat()))
        return E_INVALIDARG;
    std::lock_guard lock(m_mutex);
    const WaveFormatEx& wave = *format.waveFormat();
    // Setting the format already in use keeps the open connection.
    if (wave.nSamplesPerSec == m_wave.nSamplesPerSec && wave.nChannels == m_wave.nChannels &&
        wave.wBitsPerSample == m_wave.wBitsPerSample)
        return S_OK;
    m_wave = pcmWaveFormat(wave.nSamplesPerSec, wave.nChannels, wave.wBitsPerSample);
    m_player->close(); // the next rendering connects in the new format
    return S_OK;
}

// SpVoice::Speak calls this before it queues a text, so an unreachable server fails Speak itself
// rather than a rendering later on the engine thread.
HRESULT SpAudio::prepareRendering() {
    std::lock_guard lock(m_mutex);
    return connect();
}

// SetFormat or a failed write may have closed the connection since prepareRendering, so each write
// first makes sure there is one.
HRESULT SpAudio::writeFrames(const std::int16_t* interleaved, std::size_t frames) {
    const HRESULT connected = connect();
    if (FAILED(connected))
        return connected;
    return m_player->write(interleaved, frames);
}

// The code has no room for the server's words, so they are kept for the
// message that says speaking failed (connectFailure), which says them once.
HRESULT SpAudio::connect() {
    if (m_player->isOpen())
        return S_OK;
    std::string reason;
    const HRESULT hr = m_player->open(static_cast<int>(m_wave.nSamplesPerSec), m_wave.nChannels,
                                      m_wave.wBitsPerSample, reason);
    // A connection that succeeds clears the reason left by an earlier failure.
    m_connectFailure = FAILED(hr) ? reason : std::string();
    return hr;
}

std::string SpAudio::connectFailure() const {
    std::lock_guard lock(m_mutex);
    return m_connectFailure;
}

// Waits for the audio already written even when the rendering failed, but the rendering's own
// failure is the one reported.
HRESULT SpAudio::finishRendering(HRESULT outcome) {
    const HRESULT drained = m_player->drain();
    return FAILED(outcome) ? outcome : drained;
}

// --- SpStream ---

SpStream::SpStream() = default;

// The result of Close is lost here, so a caller who needs to know whether the file was written
// must call Close first.
SpStream::~SpStream() {
    Close();
    if (m_fd >= 0)
        ::close(m_fd);
}

// The members are set only once the writer has opened, so a failed binding leaves the stream
// unbound and free to be bound again.
HRESULT SpStream::bind(const FormatId& formatId, const WaveFormatEx* wave) {
    if (!isSupportedWaveFormat(formatId, wave))
        return E_INVALIDARG;
    std::lock_guard lock(m_mutex);
    if (m_writer)
        return E_FAIL; // a stream is bound once
    auto writer = std::make_unique<WaveFileWriter>();
    const HRESULT hr = writer->open(static_cast<int>(wave->nSamplesPerSec), wave->nChannels,
                                    wave->wBitsPerSample);
    if (FAILED(hr))
        return hr;
    m_wave = *wave;
    m_writer = std::move(writer);
    return S_OK;
}

HRESULT SpStream::BindToFile(const std::filesystem::path& path, unsigned mode,
                             const FormatId& formatId, const WaveFormatEx* wave) {
    if (mode != SPFM_CREATE_ALWAYS)
        return E_INVALIDARG;
    if (!isSupportedWaveFormat(formatId, wave))
        return E_INVALIDARG;
    {
        // Tested before the file is opened, because O_TRUNC would empty an existing file even if
        // the binding were then refused. The lock ends with this block, so bind tests again under
        // its own.
        std::lock_guard lock(m_mutex);
        if (m_writer)
            return E_FAIL;
    }
    // Opened now, so that a missing folder or a refused file fails the
    // binding rather than the finished rendering.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return hresultFromErrno(errno, path);
    const HRESULT hr = bind(formatId, wave);
    if (FAILED(hr)) {
        ::close(fd);
        return hr;
    }
    // From here on the stream owns the descriptor, and Close gives it up.
    std::lock_guard lock(m_mutex);
    m_fd = fd;
    m_path = path;
    return S_OK;
}

HRESULT SpStream::BindToMemory(const FormatId& formatId, const WaveFormatEx* wave) {
    return bind(formatId, wave);
}

HRESULT SpStream::GetFormat(StreamFormat& format) {
    std::lock_guard lock(m_mutex);
    if (!m_writer) {
        format.clear();
        return SPERR_UNINITIALIZED;
    }
    return SpWaveOutput::GetFormat(format);
}

// The samples reach the file only here, in one go. m_failure keeps the first failure, be it from a
// rendering, the writer, the write or the closing of the descriptor. After a failed rendering
// nothing is written, and the file stays empty as BindToFile left it.
HRESULT SpStream::Close() {
    std::lock_guard lock(m_mutex);
    if (!m_writer)
        return m_failure;
    const HRESULT closed = m_writer->close();
    if (SUCCEEDED(m_failure))
        m_failure = closed;
    if (m_fd >= 0) {
        const HRESULT written = SUCCEEDED(m_failure) ? writeOut() : S_OK;
        // m_fd is -1 before the descriptor is closed, so neither a second Close nor the destructor
        // closes a number that may by then belong to another file.
        const int fd = std::exchange(m_fd, -1);
        const bool closedCleanly = ::close(fd) == 0;
        // A failed write is reported ahead of a failed close, which can itself be the first sign
        // that data was not stored.
        if (SUCCEEDED(m_failure))
            m_failure = FAILED(written)   ? written
                        : closedCleanly ? S_OK
                                        : hresultFromErrno(errno, m_path);
    }
    return m_failure;
}

// The whole file in one pass from its start.
HRESULT SpStream::writeOut() {
    return writeAll(m_fd, m_writer->bytes()) ? S_OK : hresultFromErrno(errno, m_path);
}

// A stream that is unbound or has failed gives an empty string, so an incomplete recording is not
// taken for a whole one. kNone is static because a reference to it is returned.
const std::string& SpStream::bytes() const {
    static const std::string kNone;
    std::lock_guard lock(m_mutex);
    return m_writer && SUCCEEDED(m_failure) ? m_writer->bytes() : kNone;
}

HRESULT SpStream::prepareRendering() {
    std::lock_guard lock(m_mutex);
    return m_writer && m_writer->isOpen() ? S_OK : SPERR_UNINITIALIZED;
}

HRESULT SpStream::writeFrames(const std::int16_t* interleaved, std::size_t frames) {
    if (!m_writer || !m_writer->isOpen())
        return SPERR_UNINITIALIZED;
    return m_writer->write(interleaved, frames);
}

// The failure sticks: a later rendering that succeeds does not clear it, and Close then leaves the
// file unwritten.
HRESULT SpStream::finishRendering(HRESULT outcome) {
    // A rendering that failed leaves the file incomplete; Close says so.
    if (FAILED(outcome) && SUCCEEDED(m_failure))
        m_failure = outcome;
    return outcome;
}

// The new stream is unbound, and prepareRendering refuses it until BindToFile or BindToMemory has
// succeeded.
HRESULT CreateStream(std::shared_ptr<SpStream>& stream) {
    stream = std::make_shared<SpStream>();
    return S_OK;
}

} // namespace quorvane
