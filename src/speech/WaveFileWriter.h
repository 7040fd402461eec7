#pragma once

#include "ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// One PCM WAV file made in memory (libsndfile): 8-bit samples unsigned as WAV
// requires, 16-bit signed. libsndfile writes a WAV header before the samples
// and again once their count is known; made in memory, the finished file can
// be written out front to back in one pass, which file systems that mishandle
// a write back at the start (a FUSE FAT driver) need.
//
// A prompt is seconds of audio, so a file is bounded: at most
// kLongestSeconds of audio and kLargestFile bytes, whichever comes first.
// Audio past that fails the file with kTooLong; nothing is cut short.
class WaveFileWriter {
public:
    static constexpr int kLongestSeconds = 5 * 60;
    static constexpr std::size_t kLargestFile = std::size_t{64} << 20;
    // The code for audio past the bound (the system's "file too large").
    static const HRESULT kTooLong;

    WaveFileWriter();
    ~WaveFileWriter();
    WaveFileWriter(const WaveFileWriter&) = delete;
    WaveFileWriter& operator=(const WaveFileWriter&) = delete;

    // Starts an empty file in memory; drops any earlier one.
    HRESULT open(int sampleRate, int channels, int bitsPerSample);
    bool isOpen() const { return m_file != nullptr; }
    // Appends interleaved frames of 16-bit samples (reduced to 8 bits for
    // 8-bit files). kTooLong when the file would pass its bound; after any
    // failure the file is given up and every later call fails the same way.
    HRESULT write(const std::int16_t* interleaved, std::size_t frames);
    // Completes the header. The file's bytes are then bytes().
    HRESULT close();
    // The whole file once close() succeeded; empty otherwise.
    const std::string& bytes() const { return m_bytes; }
    // How long the longest file may be in this format, in seconds.
    double longestSeconds() const;

    struct MemoryFile;

private:
    void discard();

    struct SndfileDeleter {
        void operator()(void* file) const;
    };
    std::unique_ptr<MemoryFile> m_memory;
    std::unique_ptr<void, SndfileDeleter> m_file;
    std::string m_bytes;
    int m_sampleRate = 0;
    int m_channels = 1;
    int m_bytesPerSample = 2;
    std::size_t m_frames = 0;
    std::size_t m_mostFrames = 0;
    HRESULT m_writeFailure = S_OK;
};

// The samples of a WAV file, as 16-bit interleaved frames.
struct WaveAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Reads the WAV file whose bytes are `bytes` (libsndfile, as the writer
// above): PCM or float of any width becomes 16-bit samples. A file that is
// no WAV file, or not one of 1 or 2 channels at 1,000 to 192,000 Hz, gives
// nothing and `why` says what is wrong, for the user.
std::optional<WaveAudio> readWaveFile(const std::string& bytes, std::string& why);

} // namespace quorvane
