// Decodes arbitrary bytes as the catalogue's text.
#include "FuzzSupport.h"

#include "common/TextEncoding.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::asText(data, size);
    const std::string text = decodeText(bytes);
    fuzz::require(isValidUtf8(text), "decoded text is UTF-8");
    if (isValidUtf8(bytes)) {
        fuzz::require(text == bytes, "UTF-8 passes unchanged");
    } else {
        // Every Windows-1252 byte has a character, so the bytes come back.
        fuzz::require(encodeWindows1252(text) == bytes, "Windows-1252 text round-trips");
    }
    return 0;
}
