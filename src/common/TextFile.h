#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quorvane {

// A stdio stream opened for reading or writing text, closed by its owner.
// Only a regular file opens for reading: a folder, FIFO, device or socket
// fails like an unreadable file, at once, instead of yielding an empty
// stream or one that blocks.
class TextFile {
public:
    static TextFile openForReading(const std::filesystem::path& path); // throws FileError
    // Whether openForReading would succeed, without building an error for
    // the usual answer: cheap enough to ask for every name of a pass.
    static bool canOpenForReading(const std::filesystem::path& path) noexcept;
    static TextFile
    openForWriting(const std::filesystem::path& path); // throws FileError; truncates
    // The whole of the file at `path`, or nothing when it holds more than
    // `limit` bytes: reading stops there, so a huge file costs no more
    // memory than the limit. Throws FileError when it cannot be read.
    static std::optional<std::string> readWhole(const std::filesystem::path& path,
                                                std::size_t limit);

    TextFile(TextFile&&) noexcept = default;
    // Closes this stream before the buffer it reads into goes.
    TextFile& operator=(TextFile&& other) noexcept;
    ~TextFile() = default;

    std::FILE* stream() const { return m_file.get(); }
    const std::filesystem::path& path() const { return m_path; }
    bool isOpen() const { return m_file != nullptr; }

    // Writes `line` and a line feed and flushes; throws FileError on failure.
    void writeLine(const std::string& line);
    // Closes the stream, reporting a failed final flush as FileError.
    void close();

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    TextFile(std::FILE* file, std::filesystem::path path);

    static constexpr std::size_t kReadBufferSize = 64 * 1024;
    // The read buffer, freed after the stream that uses it is closed.
    std::unique_ptr<char[]> m_readBuffer;
    std::unique_ptr<std::FILE, Closer> m_file;
    std::filesystem::path m_path;
};

} // namespace quorvane
