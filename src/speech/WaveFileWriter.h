#pragma once

#include "ResultCodes.h"

#include <cstddef>
#include <filesystem>
#include <memory>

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
    HRESULT open(const std::filesystem::path& path, int sampleRate, int channels, int bitsPerSample);
    bool isOpen() const { return m_file != nullptr; }
    // Writes interleaved frames of float samples in -1..1 (clipped beyond).
    HRESULT write(const float* interleaved, std::size_t frames);
    HRESULT close();

private:
    struct SndfileDeleter {
        void operator()(void* file) const;
    };
    std::unique_ptr<void, SndfileDeleter> m_file;
    std::filesystem::path m_path;
};

} // namespace quorvane
