#include "LineReader.h"

#include "FileError.h"

#include <cerrno>

namespace quorvane {

LineReader::LineReader(std::FILE* stream, std::size_t maxLength, std::filesystem::path path,
                       Overflow overflow)
    : m_stream(stream), m_maxLength(maxLength), m_path(std::move(path)), m_overflow(overflow) {}

int LineReader::next() {
    // The reader is the stream's only user, on one thread: the unlocked
    // form reads a long line several times faster.
    const int c = getc_unlocked(m_stream);
    if (c == EOF) {
        if (std::ferror(m_stream))
            throw FileError::fromErrno(m_path, "read");
        return c;
    }
    ++m_bytesRead;
    return c;
}

void LineReader::putBack(int c) {
    std::ungetc(c, m_stream);
    --m_bytesRead;
}

bool LineReader::readLine(std::string& line) {
    Progress progress;
    while ((progress = readLineWithin(line, kNoLimit)) == Progress::Skipping) {
    }
    return progress == Progress::Line;
}

LineReader::Progress LineReader::readLineWithin(std::string& line, std::size_t budget) {
    if (m_heldLine) {
        if (!dropRestOfLine(budget))
            return Progress::Skipping;
        line = std::move(*m_heldLine);
        m_heldLine.reset();
        return Progress::Line;
    }
    line.clear();
    bool readAnything = false;
    errno = 0;
    for (;;) {
        if (m_maxLength != kNoLimit && line.size() >= m_maxLength) {
            if (endLongLine(line))
                return Progress::Line;
            return readLineWithin(line, budget);
        }
        const int c = next();
        if (c == EOF)
            break;
        readAnything = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return Progress::Line;
        }
        line.push_back(static_cast<char>(c));
    }
    return readAnything ? Progress::Line : Progress::End;
}

bool LineReader::endLongLine(std::string& line) {
    if (m_overflow == Overflow::Drop)
        return startDropping(line);
    endAtLimit(line);
    return true;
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
            putBack(after);
        // A lone CR is data; keep it for the next line.
        putBack('\r');
        return;
    }
    if (c != EOF)
        putBack(c);
}

// True when the line ends right at the limit; otherwise the line is held
// while its rest is dropped.
bool LineReader::startDropping(std::string& line) {
    const int c = next();
    if (c == '\n') {
        if (line.back() == '\r')
            line.pop_back();
        return true;
    }
    if (c == EOF)
        return true;
    m_heldLine = std::move(line);
    return false;
}

bool LineReader::dropRestOfLine(std::size_t budget) {
    // The one loop that may run over gigabytes: kept to a bare byte read.
    std::size_t dropped = 0;
    int c = 0;
    while (budget == kNoLimit || dropped < budget) {
        c = getc_unlocked(m_stream);
        if (c == EOF)
            break;
        ++dropped;
        if (c == '\n')
            break;
    }
    m_bytesRead += dropped;
    if (c == EOF && std::ferror(m_stream))
        throw FileError::fromErrno(m_path, "read");
    return c == EOF || c == '\n';
}

} // namespace quorvane
