#include "LineReader.h"

#include "FileError.h"

#include <cerrno>

namespace quorvane {

LineReader::LineReader(std::FILE* stream, std::size_t maxLength, std::filesystem::path path,
                       Overflow overflow)
    : m_stream(stream), m_maxLength(maxLength), m_path(std::move(path)), m_overflow(overflow) {}

int LineReader::next() {
    const int c = std::getc(m_stream);
    if (c == EOF && std::ferror(m_stream))
        throw FileError::fromErrno(m_path, "read");
    return c;
}

bool LineReader::readLine(std::string& line) {
    line.clear();
    bool readAnything = false;
    errno = 0;
    for (;;) {
        if (m_maxLength != kNoLimit && line.size() >= m_maxLength) {
            endLongLine(line);
            return true;
        }
        const int c = next();
        if (c == EOF)
            break;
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

void LineReader::endLongLine(std::string& line) {
    if (m_overflow == Overflow::Drop)
        dropRestOfLine(line);
    else
        endAtLimit(line);
}

// The rest of the line becomes the next line, unless only its line end is left.
void LineReader::endAtLimit(std::string& line) {
    const int c = next();
    if (c == '\n') {
        if (line.back() == '\r')
            line.pop_back();
        return;
    }
    if (c == '\r') {
        const int after = next();
        if (after == '\n')
            return;
        if (after != EOF)
            std::ungetc(after, m_stream);
        // A lone CR is data; keep it for the next line.
        std::ungetc('\r', m_stream);
        return;
    }
    if (c != EOF)
        std::ungetc(c, m_stream);
}

void LineReader::dropRestOfLine(std::string& line) {
    int c = next();
    if (c == '\n') {
        if (line.back() == '\r')
            line.pop_back();
        return;
    }
    while (c != EOF && c != '\n')
        c = next();
}

} // namespace quorvane
