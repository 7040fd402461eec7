#include "WaveFileWriter.h"

#include "SpeechErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorvane {
namespace {

constexpr std::size_t kPendingFrames = 32768;

} // namespace

void WaveFileWriter::SndfileDeleter::operator()(void* file) const {
    sf_close(static_cast<SNDFILE*>(file));
}

WaveFileWriter::WaveFileWriter() = default;

WaveFileWriter::~WaveFileWriter() {
    discard();
}

// Drops an unfinished file without reporting: the caller already has the
// failure that made it give the file up.
void WaveFileWriter::discard() {
    m_file.reset();
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
}

HRESULT WaveFileWriter::open(const std::filesystem::path& path, int sampleRate, int channels,
                             int bitsPerSample) {
    discard();
    // Opened here rather than by libsndfile so that a failure keeps its errno.
    // An empty file is not truncated: on ext4 a truncated file is flushed to
    // disk when closed, which would slow every prompt down.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return hresultFromErrno(errno, path);
    struct stat status {};
    HRESULT hr = S_OK;
    if (fstat(fd, &status) != 0 || (status.st_size > 0 && ftruncate(fd, 0) != 0))
        hr = hresultFromErrno(errno, path);
    else
        hr = openDescriptor(fd, path, sampleRate, channels, bitsPerSample);
    ::close(fd);
    return hr;
}

HRESULT WaveFileWriter::openDescriptor(int fd, const std::filesystem::path& path, int sampleRate,
                                       int channels, int bitsPerSample) {
    discard();
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return hresultFromErrno(errno, path);
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (bitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    // libsndfile writes the header here, so a full disk can fail the open.
    // It does not own the descriptor: on a failed open it would close it
    // itself, and a second close could hit another thread's file.
    errno = 0;
    SNDFILE* file = sf_open_fd(own, SFM_WRITE, &info, SF_FALSE);
    if (file == nullptr) {
        const int openError = errno;
        ::close(own);
        if (sf_error(nullptr) == SF_ERR_SYSTEM)
            return hresultFromErrno(openError == 0 ? EIO : openError, path);
        return E_INVALIDARG;
    }
    m_file.reset(file);
    m_descriptor = own;
    m_path = path;
    m_channels = channels;
    m_pending.clear();
    m_pending.reserve(kPendingFrames * static_cast<std::size_t>(channels));
    m_writeFailure = S_OK;
    return S_OK;
}

HRESULT WaveFileWriter::write(const std::int16_t* interleaved, std::size_t frames) {
    if (!m_file)
        return E_FAIL;
    if (FAILED(m_writeFailure))
        return m_writeFailure;
    m_pending.insert(m_pending.end(), interleaved,
                     interleaved + frames * static_cast<std::size_t>(m_channels));
    if (m_pending.size() >= kPendingFrames * static_cast<std::size_t>(m_channels))
        return flush();
    return S_OK;
}

HRESULT WaveFileWriter::flush() {
    if (m_pending.empty() || FAILED(m_writeFailure))
        return m_writeFailure;
    const auto frames =
        static_cast<sf_count_t>(m_pending.size() / static_cast<std::size_t>(m_channels));
    errno = 0;
    const auto written =
        sf_writef_short(static_cast<SNDFILE*>(m_file.get()), m_pending.data(), frames);
    m_pending.clear();
    if (written != frames)
        m_writeFailure = hresultFromErrno(errno == 0 ? EIO : errno, m_path);
    return m_writeFailure;
}

HRESULT WaveFileWriter::close() {
    if (!m_file)
        return S_OK;
    const HRESULT flushed = flush();
    errno = 0;
    const int result = sf_close(static_cast<SNDFILE*>(m_file.release()));
    const int closeError = errno;
    const int descriptorClosed = ::close(std::exchange(m_descriptor, -1));
    const int descriptorError = errno;
    if (FAILED(flushed))
        return flushed;
    if (result != 0)
        return hresultFromErrno(closeError == 0 ? EIO : closeError, m_path);
    if (descriptorClosed != 0)
        return hresultFromErrno(descriptorError, m_path);
    return S_OK;
}

} // namespace quorvane
