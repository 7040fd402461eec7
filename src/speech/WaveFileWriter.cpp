#include "WaveFileWriter.h"

#include "SpeechErrors.h"
#include "common/Translation.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace quorvane {

// A WAV file's sizes are 32-bit: a file that passed 4 GiB would carry a
// wrapped size that players read as a different, shorter file.
static_assert(WaveFileWriter::kLargestFile < (std::uint64_t{1} << 32),
              "a WAV file must stay within its 32-bit sizes");

const HRESULT WaveFileWriter::kTooLong = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);

// The file libsndfile writes into, through its virtual I/O. It refuses to
// grow past kLargestFile, so no rendering can take more memory than that.
struct WaveFileWriter::MemoryFile {
    std::string data;
    sf_count_t position = 0;

    static MemoryFile& of(void* self) { return *static_cast<MemoryFile*>(self); }

    static sf_count_t length(void* self) { return static_cast<sf_count_t>(of(self).data.size()); }

    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
        MemoryFile& file = of(self);
        const sf_count_t base = whence == SEEK_CUR   ? file.position
                                : whence == SEEK_END ? length(self)
                                                     : 0;
        const sf_count_t target = base + offset;
        if (target < 0 || target > static_cast<sf_count_t>(kLargestFile))
            return -1;
        file.position = target;
        return target;
    }

    static sf_count_t read(void* destination, sf_count_t count, void* self) {
        MemoryFile& file = of(self);
        const sf_count_t available = std::max<sf_count_t>(0, length(self) - file.position);
        const sf_count_t taken = std::min(count, available);
        if (taken > 0)
            std::memcpy(destination, file.data.data() + file.position,
                        static_cast<std::size_t>(taken));
        file.position += taken;
        return taken;
    }

    static sf_count_t write(const void* source, sf_count_t count, void* self) {
        MemoryFile& file = of(self);
        if (count < 0 || file.position + count > static_cast<sf_count_t>(kLargestFile))
            return 0;
        const auto at = static_cast<std::size_t>(file.position);
        const auto bytes = static_cast<std::size_t>(count);
        if (at == file.data.size()) {
            // The samples: appended, without first filling the room with zeros.
            file.data.append(static_cast<const char*>(source), bytes);
        } else {
            // The header, written again at the start once the sizes are known.
            if (at + bytes > file.data.size())
                file.data.resize(at + bytes);
            std::memcpy(file.data.data() + at, source, bytes);
        }
        file.position += count;
        return count;
    }

    static sf_count_t tell(void* self) { return of(self).position; }
};

namespace {

// Room kept for the header within kLargestFile; libsndfile's PCM WAV header
// is 44 bytes.
constexpr std::size_t kHeaderRoom = 4096;
constexpr std::size_t kTypicalSeconds = 4;

SF_VIRTUAL_IO memoryIo() {
    using Memory = WaveFileWriter::MemoryFile;
    return {Memory::length, Memory::seek, Memory::read, Memory::write, Memory::tell};
}

} // namespace

void WaveFileWriter::SndfileDeleter::operator()(void* file) const {
    sf_close(static_cast<SNDFILE*>(file));
}

WaveFileWriter::WaveFileWriter() = default;

WaveFileWriter::~WaveFileWriter() {
    discard();
}

void WaveFileWriter::discard() {
    m_file.reset();
    m_memory.reset();
}

HRESULT WaveFileWriter::open(int sampleRate, int channels, int bitsPerSample) {
    discard();
    m_bytes.clear();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (bitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    auto memory = std::make_unique<MemoryFile>();
    // Room for a few seconds, most prompts' length, so the file rarely moves
    // as it grows.
    memory->data.reserve(std::min(kLargestFile, kTypicalSeconds * static_cast<std::size_t>(sampleRate) *
                                                    static_cast<std::size_t>(channels) *
                                                    (bitsPerSample == 8 ? 1u : 2u)));
    SF_VIRTUAL_IO io = memoryIo();
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, memory.get());
    if (file == nullptr)
        return E_INVALIDARG;
    m_memory = std::move(memory);
    m_file.reset(file);
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_bytesPerSample = bitsPerSample == 8 ? 1 : 2;
    const std::size_t frameBytes =
        static_cast<std::size_t>(m_channels) * static_cast<std::size_t>(m_bytesPerSample);
    m_mostFrames = std::min(static_cast<std::size_t>(kLongestSeconds) *
                                static_cast<std::size_t>(sampleRate),
                            (kLargestFile - kHeaderRoom) / frameBytes);
    m_frames = 0;
    m_writeFailure = S_OK;
    return S_OK;
}

double WaveFileWriter::longestSeconds() const {
    return m_sampleRate > 0 ? static_cast<double>(m_mostFrames) / m_sampleRate : 0.0;
}

HRESULT WaveFileWriter::write(const std::int16_t* interleaved, std::size_t frames) {
    if (FAILED(m_writeFailure))
        return m_writeFailure;
    if (!m_file)
        return E_FAIL;
    if (frames > m_mostFrames - m_frames) {
        // Given up at once: its memory goes now, not when the engine stops.
        m_writeFailure = kTooLong;
        discard();
        return m_writeFailure;
    }
    const auto count = static_cast<sf_count_t>(frames);
    if (sf_writef_short(static_cast<SNDFILE*>(m_file.get()), interleaved, count) != count) {
        m_writeFailure = E_OUTOFMEMORY;
        discard();
        return m_writeFailure;
    }
    m_frames += frames;
    return S_OK;
}

HRESULT WaveFileWriter::close() {
    // Also what a second close, or one before open, answers.
    if (!m_file)
        return m_writeFailure;
    // The header is rewritten here with the final sizes, still in memory.
    const int closed = sf_close(static_cast<SNDFILE*>(m_file.release()));
    if (closed != 0) {
        discard();
        return E_FAIL;
    }
    m_bytes = std::move(m_memory->data);
    m_memory.reset();
    return S_OK;
}

std::optional<WaveAudio> readWaveFile(const std::string& bytes, std::string& why) {
    if (bytes.size() > WaveFileWriter::kLargestFile) {
        why = translated("WaveFileWriter", "it is larger than a prompt can be");
        return std::nullopt;
    }
    // Read through the same memory file the writer uses; it never grows here.
    WaveFileWriter::MemoryFile memory;
    memory.data = bytes;
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open_virtual(&io, SFM_READ, &info, &memory),
                                                     sf_close);
    const int major = info.format & SF_FORMAT_TYPEMASK;
    if (!file || (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX && major != SF_FORMAT_RF64)) {
        why = translated("WaveFileWriter", "it is not a WAV file");
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 1000 ||
        info.samplerate > 192000 || info.frames < 0) {
        why = filledIn(translated("WaveFileWriter",
                                  "it is a WAV file of %1 channels at %2 Hz, which is no prompt"),
                       {std::to_string(info.channels), std::to_string(info.samplerate)});
        return std::nullopt;
    }
    WaveAudio audio;
    audio.sampleRate = info.samplerate;
    audio.channels = info.channels;
    // Read as it comes, not sized by the header's count, which a damaged
    // file may state as anything; at most what the largest 16-bit file holds.
    constexpr std::size_t kMostSamples = WaveFileWriter::kLargestFile / 2;
    constexpr sf_count_t kFramesPerRead = 1 << 16;
    std::vector<std::int16_t> block(static_cast<std::size_t>(kFramesPerRead * info.channels));
    while (const sf_count_t frames = sf_readf_short(file.get(), block.data(), kFramesPerRead)) {
        if (frames < 0)
            break;
        const auto count = static_cast<std::size_t>(frames * info.channels);
        if (audio.samples.size() + count > kMostSamples) {
            why = translated("WaveFileWriter", "it is longer than a prompt can be");
            return std::nullopt;
        }
        audio.samples.insert(audio.samples.end(), block.begin(),
                             block.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return audio;
}

} // namespace quorvane
