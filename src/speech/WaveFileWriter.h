#pragma once

#include "ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace quorvane {

// One PCM WAV file being written (libsndfile): 8-bit samples unsigned as WAV
// requires, 16-bit signed. The header is complete once close() succeeded.
class WaveFileWriter {
public:
    WaveFileWriter();
    ~WaveFileWriter();
    WaveFileWriter(const WaveFileWriter&) = delete;
    WaveFileWriter& operator=(const WaveFileWriter&) = delete;

    // Creates or truncates `path`. File errors come back as codes made from errno.
    HRESULT open(const std::filesystem::path& path, int sampleRate, int channels,
                 int bitsPerSample);
    // Writes into the empty file open at `fd`, which stays the caller's: the
    // writer works on a duplicate of it. `path` names the file in error codes.
    HRESULT openDescriptor(int fd, const std::filesystem::path& path, int sampleRate, int channels,
                           int bitsPerSample);
    bool isOpen() const { return m_file != nullptr; }
    // Writes interleaved frames of 16-bit samples (reduced to 8 bits for 8-bit files).
    HRESULT write(const std::int16_t* interleaved, std::size_t frames);
    HRESULT close();

private:
    HRESULT flush();
    void discard();

    struct SndfileDeleter {
        void operator()(void* file) const;
    };
    std::unique_ptr<void, SndfileDeleter> m_file;
    int m_descriptor = -1; // the file's own descriptor, which libsndfile writes through
    std::filesystem::path m_path;
    int m_channels = 1;
    // Frames gathered into larger writes: an engine hands over audio in
    // small pieces, and one system call per piece would cost more than the rest.
    std::vector<std::int16_t> m_pending;
    HRESULT m_writeFailure = S_OK;
};

} // namespace quorvane
