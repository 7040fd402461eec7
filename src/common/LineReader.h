#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace quorvane {

// The program's one reader of text lines. A line ends at LF; a CR just
// before the LF is dropped; a last line without LF is still a line, and a
// file that ends with LF has no empty line after it. Lines come back as the
// file's bytes (see TextEncoding for turning them into UTF-8).
class LineReader {
public:
    static constexpr std::size_t kNoLimit = 0;

    // What becomes of the bytes of a line past the limit.
    enum class Overflow {
        NextLine, // returned as the following line
        Drop,     // read and thrown away up to the line's end
    };

    // Reads from `stream`, which the reader does not own or close. With a
    // limit, a longer line is cut after `maxLength` bytes and the rest is
    // handled as `overflow` says; either way no more than `maxLength` bytes
    // of a line are held. `path` only names the stream in errors.
    explicit LineReader(std::FILE* stream, std::size_t maxLength = kNoLimit,
                        std::filesystem::path path = {}, Overflow overflow = Overflow::NextLine);

    // Gives the next line; false at the end of the stream. Throws FileError
    // when reading fails.
    bool readLine(std::string& line);

    enum class Progress {
        Line,     // `line` holds the next line
        Skipping, // the rest of a long line is being dropped; call again
        End,      // the stream is at its end
    };

    // As readLine, but drops at most `budget` bytes of a long line's rest
    // (Overflow::Drop) per call, so a line of gigabytes never holds the
    // caller for long: answers Skipping until the line is over, then gives
    // it (its first `maxLength` bytes) as Line.
    Progress readLineWithin(std::string& line, std::size_t budget);

    // Bytes taken from the stream so far.
    std::uint64_t bytesRead() const { return m_bytesRead; }

private:
    // Called with `line` at the limit: finishes the line as m_overflow says.
    // False while the rest of the line is still to be dropped.
    bool endLongLine(std::string& line);
    void endAtLimit(std::string& line);
    bool startDropping(std::string& line);
    // Drops up to `budget` bytes (kNoLimit: all) of the held line's rest;
    // true once its line end (or the stream's end) is reached.
    bool dropRestOfLine(std::size_t budget);
    int next();
    void putBack(int c);

    std::FILE* m_stream;
    std::size_t m_maxLength;
    std::filesystem::path m_path;
    Overflow m_overflow;
    std::uint64_t m_bytesRead = 0;
    // The kept part of a long line whose rest is being dropped.
    std::optional<std::string> m_heldLine;
};

} // namespace quorvane
