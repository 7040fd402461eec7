/*
 * Turns settings, jobs and results into byte frames and back, and moves the frames over a
 * descriptor. Each encoder fills a Writer, and its decoder runs a Reader over the payload in the
 * same field order, so the two must change together. FrameReader buffers what read() brings and
 * cuts whole frames off the front; readFrame alternates between next() and fillFrom() until it has
 * a frame or must give up. The type travels outside the payload, so a caller checks it before
 * choosing a decoder.
 */
#include "RenderProtocol.h"

#include "common/DescriptorIo.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quorvane {
namespace {

// Builds one frame, with integers low byte first whatever the machine's own order. The first five
// bytes are set aside at the start: four for the length, filled in by finish(), and one for the
// type.
class Writer {
public:
    explicit Writer(FrameType type) : m_bytes(5, '\0') { m_bytes[4] = static_cast<char>(type); }

    void u8(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void u16(std::uint16_t value) { little(value, 2); }
    void u32(std::uint32_t value) { little(value, 4); }
    void u64(std::uint64_t value) { little(value, 8); }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void text(std::string_view value) {
        u32(static_cast<std::uint32_t>(value.size()));
        m_bytes.append(value);
    }

    std::string finish() {
        // The length counts the type byte and the payload but not itself. A job with path "a" and
        // text "b" has 8 + 5 + 5 = 18 payload bytes; the buffer holds 23, so the length is 19.
        const auto length = static_cast<std::uint32_t>(m_bytes.size() - 4);
        for (int i = 0; i < 4; ++i)
            m_bytes[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
        // Moves the bytes out, so a Writer is spent after this call.
        return std::move(m_bytes);
    }

private:
    void little(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }

    std::string m_bytes;
};

// Reads fields in sequence from bytes it does not own, so the payload must outlive it. Each read
// checks the bytes left before advancing, so m_at never passes the end and size() - m_at cannot
// wrap around.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool u8(std::uint8_t& value) { return little(value, 1); }
    bool u16(std::uint16_t& value) { return little(value, 2); }
    bool u32(std::uint32_t& value) { return little(value, 4); }
    bool u64(std::uint64_t& value) { return little(value, 8); }
    bool i32(std::int32_t& value) {
        std::uint32_t raw = 0;
        if (!u32(raw))
            return false;
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    bool text(std::string& value) {
        std::uint32_t size = 0;
        // The claimed size is checked against the bytes left before anything is copied, so an
        // oversized claim fails without a large allocation.
        if (!u32(size) || m_bytes.size() - m_at < size)
            return false;
        value.assign(m_bytes.substr(m_at, size));
        m_at += size;
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    template <typename T> bool little(T& value, std::size_t bytes) {
        if (m_bytes.size() - m_at < bytes)
            return false;
        // Bytes pass through unsigned char, since a negative char would spread its sign over the
        // higher bits. The bytes 0x34 0x12 give 0x34 | 0x12 << 8 = 0x1234.
        std::uint64_t result = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            result |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_at + i]))
                      << (8 * i);
        m_at += bytes;
        value = static_cast<T>(result);
        return true;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
};

void writeFormat(Writer& out, const StreamFormat& format) {
    const FormatId& id = format.formatId();
    out.u32(id.data1);
    out.u16(id.data2);
    out.u16(id.data3);
    for (std::uint8_t byte : id.data4)
        out.u8(byte);
    const WaveFormatEx* wave = format.waveFormat();
    // This flag tells the reader whether the wave fields follow, so a format without them survives
    // the trip.
    out.u8(wave != nullptr ? 1 : 0);
    if (wave == nullptr)
        return;
    out.u16(wave->wFormatTag);
    out.u16(wave->nChannels);
    out.u32(wave->nSamplesPerSec);
    out.u32(wave->nAvgBytesPerSec);
    out.u16(wave->nBlockAlign);
    out.u16(wave->wBitsPerSample);
    out.u16(wave->cbSize);
}

bool readFormat(Reader& in, StreamFormat& format) {
    FormatId id;
    std::uint8_t hasWave = 0;
    bool ok = in.u32(id.data1) && in.u16(id.data2) && in.u16(id.data3);
    // Once a read has failed, ok stops the later ones, and the loop runs out without touching the
    // Reader.
    for (std::uint8_t& byte : id.data4)
        ok = ok && in.u8(byte);
    if (!ok || !in.u8(hasWave))
        return false;
    if (hasWave == 0) {
        format.assign(id, nullptr);
        return true;
    }
    WaveFormatEx wave;
    if (!(in.u16(wave.wFormatTag) && in.u16(wave.nChannels) && in.u32(wave.nSamplesPerSec) &&
          in.u32(wave.nAvgBytesPerSec) && in.u16(wave.nBlockAlign) && in.u16(wave.wBitsPerSample) &&
          in.u16(wave.cbSize)))
        return false;
    format.assign(id, &wave);
    return true;
}

} // namespace

std::string encodeSettings(const RenderSettings& settings) {
    Writer out(FrameType::Settings);
    out.text(settings.voiceTokenId);
    // The width of long differs between platforms, so the rate travels as 32 bits.
    out.i32(static_cast<std::int32_t>(settings.rate));
    out.u16(settings.volume);
    out.u8(settings.hasOutputFormat ? 1 : 0);
    writeFormat(out, settings.format);
    out.u8(settings.trimAndLevel ? 1 : 0);
    out.i32(settings.loudnessTarget);
    return out.finish();
}

bool decodeSettings(std::string_view payload, RenderSettings& settings) {
    Reader in(payload);
    std::int32_t rate = 0;
    std::uint8_t hasFormat = 0;
    std::uint8_t trimAndLevel = 0;
    std::int32_t loudnessTarget = 0;
    // The && chain reads left to right, in the order encodeSettings wrote, and stops at the first
    // short field. Fields decoded before that are already stored, so settings must not be used
    // after false.
    if (!(in.text(settings.voiceTokenId) && in.i32(rate) && in.u16(settings.volume) &&
          in.u8(hasFormat) && readFormat(in, settings.format) && in.u8(trimAndLevel) &&
          in.i32(loudnessTarget)))
        return false;
    settings.loudnessTarget = loudnessTarget;
    settings.rate = rate;
    settings.hasOutputFormat = hasFormat != 0;
    settings.trimAndLevel = trimAndLevel != 0;
    // Leftover bytes also make the message invalid.
    return in.atEnd();
}

std::string encodeJob(const RenderJob& job) {
    Writer out(FrameType::Job);
    out.u64(job.id);
    out.text(job.path);
    out.text(job.text);
    return out.finish();
}

bool decodeJob(std::string_view payload, RenderJob& job) {
    Reader in(payload);
    return in.u64(job.id) && in.text(job.path) && in.text(job.text) && in.atEnd();
}

std::string encodeResult(const RenderResult& result) {
    Writer out(FrameType::Result);
    out.u64(result.id);
    out.i32(result.result);
    out.u32(static_cast<std::uint32_t>(result.messages.size()));
    for (const RenderMessage& message : result.messages) {
        out.text(message.text);
        out.u32(message.style);
    }
    out.text(result.reason);
    out.text(result.contentHash);
    return out.finish();
}

bool decodeResult(std::string_view payload, RenderResult& result) {
    Reader in(payload);
    std::uint32_t count = 0;
    if (!(in.u64(result.id) && in.i32(result.result) && in.u32(count)))
        return false;
    // The caller's result may hold messages from earlier use.
    result.messages.clear();
    // The count is not used to reserve memory. Each message takes at least eight bytes, so a count
    // that is too high runs out of payload and fails.
    for (std::uint32_t i = 0; i < count; ++i) {
        RenderMessage message;
        std::uint32_t style = 0;
        if (!(in.text(message.text) && in.u32(style)))
            return false;
        message.style = style;
        result.messages.push_back(std::move(message));
    }
    return in.text(result.reason) && in.text(result.contentHash) && in.atEnd();
}

std::optional<Frame> FrameReader::next(bool& broken) {
    broken = false;
    const std::size_t available = m_buffer.size() - m_start;
    // Four length bytes and the type are the least a frame can have.
    if (available < 5)
        return std::nullopt;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_buffer[m_start + i]))
                  << (8 * i);
    // The length includes the type byte, so zero is impossible. Checking the limit before waiting
    // for the body keeps a nonsense length from making the buffer grow towards it. Nothing is
    // consumed, so another call reports broken again.
    if (length < 1 || length > kMaxFrame) {
        broken = true;
        return std::nullopt;
    }
    // The frame is still incomplete and m_start stays put, so the next call parses it again from
    // its length. A length of 19 needs 23 bytes available.
    if (available - 4 < length)
        return std::nullopt;
    Frame frame;
    frame.type = static_cast<FrameType>(static_cast<unsigned char>(m_buffer[m_start + 4]));
    frame.payload = m_buffer.substr(m_start + 5, length - 1);
    m_start += 4 + length;
    // Drop consumed bytes once they are most of the buffer, keeping appends cheap.
    if (m_start > m_buffer.size() / 2) {
        // In a 100-byte buffer, a start of 50 is left alone and 51 erases. A fully consumed buffer
        // is emptied here too.
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    return frame;
}

FrameReader::Fill FrameReader::fillFrom(int fd) {
    char buffer[65536];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    // An interrupted or empty read is no error; the caller may simply try again.
    if (count < 0)
        return errno == EINTR || errno == EAGAIN ? Fill::Nothing : Fill::Failed;
    if (count == 0)
        return Fill::Closed;
    append(buffer, static_cast<std::size_t>(count));
    return Fill::Bytes;
}

bool writeFrame(int fd, const std::string& frame) {
    return sendAll(fd, frame);
}

// Frames already buffered are returned before the descriptor is read again. One read may bring
// several, so the same reader must be passed for every call on a connection, or the extra bytes
// are lost.
FrameRead readFrame(int fd, FrameReader& reader, Frame& frame) {
    for (;;) {
        bool broken = false;
        if (auto next = reader.next(broken)) {
            frame = std::move(*next);
            return FrameRead::Frame;
        }
        if (broken)
            return FrameRead::Broken;
        switch (reader.fillFrom(fd)) {
        case FrameReader::Fill::Bytes:
        case FrameReader::Fill::Nothing:
            break;
        case FrameReader::Fill::Closed:
            // next() has just found no whole frame, so bytes still held here are the beginning of
            // one that was cut short.
            return reader.empty() ? FrameRead::End : FrameRead::Broken;
        case FrameReader::Fill::Failed:
            return FrameRead::Broken;
        }
    }
}

} // namespace quorvane
