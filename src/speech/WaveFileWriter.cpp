#include "WaveFileWriter.h"

#include "SpeechErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

namespace quorvane {

void WaveFileWriter::SndfileDeleter::operator()(void* file) const { sf_close(static_cast<SNDFILE*>(file)); }

WaveFileWriter::WaveFileWriter() = default;
WaveFileWriter::~WaveFileWriter() = default;

HRESULT WaveFileWriter::open(const std::filesystem::path& path, int sampleRate, int channels,
                             int bitsPerSample) {
    m_file.reset();
    // Opened here rather than by libsndfile so that a failure keeps its errno.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return HResultFromErrno(errno, path);
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (bitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (file == nullptr) {
        ::close(fd);
        return E_INVALIDARG;
    }
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    m_file.reset(file);
    m_path = path;
    return S_OK;
}

HRESULT WaveFileWriter::write(const float* interleaved, std::size_t frames) {
    if (!m_file)
        return E_FAIL;
    errno = 0;
    const auto written =
        sf_writef_float(static_cast<SNDFILE*>(m_file.get()), interleaved, static_cast<sf_count_t>(frames));
    if (written != static_cast<sf_count_t>(frames))
        return HResultFromErrno(errno == 0 ? EIO : errno, m_path);
    return S_OK;
}

HRESULT WaveFileWriter::close() {
    if (!m_file)
        return S_OK;
    errno = 0;
    const int result = sf_close(static_cast<SNDFILE*>(m_file.release()));
    if (result != 0)
        return HResultFromErrno(errno == 0 ? EIO : errno, m_path);
    return S_OK;
}

} // namespace quorvane
