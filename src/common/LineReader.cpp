#include "LineReader.h"

#include "FileError.h"

#include <cerrno>

namespace quorvane {

LineReader::LineReader(std::FILE* stream, std::size_t maxLength, std::filesystem::path path)
    : m_stream(stream), m_maxLength(maxLength), m_path(std::move(path)) {}

bool LineReader::readLine(std::string& line) {
    line.clear();
    bool readAnything = false;
    errno = 0;
    for (;;) {
        if (m_maxLength != kNoLimit && line.size() >= m_maxLength) {
            // The line is at its limit: the rest of it becomes the next line,
            // unless only its line end is left.
            const int next = std::getc(m_stream);
            if (next == '\n') {
                if (line.back() == '\r')
                    line.pop_back();
                return true;
            }
            if (next == '\r') {
                const int after = std::getc(m_stream);
                if (after == '\n')
                    return true;
                if (after != EOF)
                    std::ungetc(after, m_stream);
                // A lone CR is data; keep it for the next line.
                std::ungetc('\r', m_stream);
                return true;
            }
            if (next != EOF)
                std::ungetc(next, m_stream);
            else if (std::ferror(m_stream))
                throw FileError::fromErrno(m_path, "read");
            return true;
        }
        const int c = std::getc(m_stream);
        if (c == EOF) {
            if (std::ferror(m_stream))
                throw FileError::fromErrno(m_path, "read");
            break;
        }
        readAnything = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return readAnything;
}

} // namespace quorvane
