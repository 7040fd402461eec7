// Feeds arbitrary bytes to the line reader, with and without a line limit.
#include "FuzzSupport.h"

#include "common/LineReader.h"

#include <cstdio>
#include <memory>

using namespace quorvane;

namespace {

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

void readAllLines(std::string_view bytes, std::size_t maxLength) {
    std::string buffer(bytes); // fmemopen wants a writable buffer even to read
    std::unique_ptr<std::FILE, StreamCloser> stream(fmemopen(buffer.data(), buffer.size(), "r"));
    fuzz::require(stream != nullptr, "fmemopen opens the input");

    LineReader reader(stream.get(), maxLength);
    std::string line;
    std::size_t lines = 0;
    std::size_t consumed = 0;
    while (reader.readLine(line)) {
        fuzz::require(line.find('\n') == std::string::npos, "a line holds no LF");
        if (maxLength != LineReader::kNoLimit)
            fuzz::require(line.size() <= maxLength,
                          "a limited line is never longer than the limit");
        consumed += line.size();
        fuzz::require(++lines <= bytes.size() + 1, "the reader ends");
    }
    fuzz::require(consumed <= bytes.size(), "no line holds bytes the input does not have");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the limit, so short limits meet long lines often.
    const std::size_t limit = data[0] % 16;
    const std::string_view bytes = fuzz::asText(data + 1, size - 1);
    readAllLines(bytes, LineReader::kNoLimit);
    readAllLines(bytes, limit == 0 ? LineReader::kNoLimit : limit);
    return 0;
}
