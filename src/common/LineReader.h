#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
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

private:
    // Called with `line` at the limit: finishes the line as m_overflow says.
    void endLongLine(std::string& line);
    void endAtLimit(std::string& line);
    void dropRestOfLine(std::string& line);
    int next();

    std::FILE* m_stream;
    std::size_t m_maxLength;
    std::filesystem::path m_path;
    Overflow m_overflow;
};

} // namespace quorvane
