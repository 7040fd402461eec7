#pragma once

#include "RenderJob.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The messages between a pass and its render workers, each one frame: a
// 32-bit length, a type byte and the fields. Strings carry their length, so
// any byte of a catalogue name crosses unchanged.
enum class FrameType : std::uint8_t { Settings = 1, Job = 2, Result = 3 };

struct Frame {
    FrameType type = FrameType::Job;
    std::string payload;
};

std::string encodeSettings(const RenderSettings& settings);
std::string encodeJob(const RenderJob& job);
std::string encodeResult(const RenderResult& result);

// Each answers false for a payload that is not a whole message of its kind.
bool decodeSettings(std::string_view payload, RenderSettings& settings);
bool decodeJob(std::string_view payload, RenderJob& job);
bool decodeResult(std::string_view payload, RenderResult& result);

// Collects frames from bytes that arrive in pieces.
class FrameReader {
public:
    // A frame larger than this means the peer is not speaking the protocol.
    static constexpr std::size_t kMaxFrame = 64u << 20;

    void append(const char* bytes, std::size_t count) { m_buffer.append(bytes, count); }

    enum class Fill {
        Bytes,   // bytes were added
        Nothing, // the read was interrupted, or a non-blocking `fd` had nothing yet
        Closed,  // the peer closed the connection
        Failed,  // the read failed
    };
    // Adds what one read of `fd` brings.
    Fill fillFrom(int fd);
    // No bytes of a frame are waiting.
    bool empty() const { return m_start == m_buffer.size(); }
    // The next whole frame; none while it is incomplete. `broken` is set
    // when the bytes cannot be a frame.
    std::optional<Frame> next(bool& broken);

private:
    std::string m_buffer;
    std::size_t m_start = 0;
};

// Writes all of `frame` to `fd`, retrying after interruptions; false when
// the peer has gone. Never raises SIGPIPE.
bool writeFrame(int fd, const std::string& frame);

enum class FrameRead {
    Frame,  // a whole frame arrived
    End,    // the peer closed the connection between frames
    Broken, // bytes that cannot be a frame, a frame cut short, or a read error
};

// Blocks until a whole frame has arrived on `fd`.
FrameRead readFrame(int fd, FrameReader& reader, Frame& frame);

} // namespace quorvane
