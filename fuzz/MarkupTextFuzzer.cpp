// Runs arbitrary names through the markup filter that prepares text for the engines.
#include "FuzzSupport.h"

#include <algorithm>

#include "common/TextEncoding.h"
#include "speech/MarkupText.h"

using namespace quorvane;

namespace {

// After preparing, every '<' opens markup and every '&' a character
// reference, and no '>' stands alone: an SSML reader would otherwise drop or
// reject the name. No markup left may name a file or URI, and no comment or
// processing instruction (which an engine may end early) is left at all.
void checkOnlyMarkupRemains(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        std::size_t length = 1;
        if (rest.front() == '<') {
            length = markupLength(rest);
            fuzz::require(length > 0, "every '<' left by escaping opens markup");
            const std::string_view tag = rest.substr(0, std::min(length, rest.size()));
            fuzz::require(!loadsResource(tag), "no markup that names a file or URI is left");
            fuzz::require(!tag.starts_with("<!--") && !tag.starts_with("<?"),
                          "no comment or processing instruction is left");
        } else if (rest.front() == '&') {
            std::string decoded;
            length = characterReferenceLength(rest, decoded);
            fuzz::require(length > 0, "every '&' left by escaping opens a reference");
        } else {
            fuzz::require(rest.front() != '>', "no '>' is left as text");
        }
        fuzz::require(length <= rest.size(), "markup ends inside the text");
        pos += length;
    }
}

void checkPrefixFunctions(std::string_view bytes) {
    const std::string tag = "<" + std::string(bytes);
    fuzz::require(markupLength(tag) <= tag.size(), "markup ends inside the text");

    const std::string reference = "&" + std::string(bytes);
    std::string decoded = "untouched";
    const std::size_t length = characterReferenceLength(reference, decoded);
    fuzz::require(length <= reference.size(), "a reference ends inside the text");
    if (length == 0)
        fuzz::require(decoded == "untouched", "text that is no reference decodes to nothing");
    else
        fuzz::require(isValidUtf8(decoded), "a reference decodes to UTF-8");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::asText(data, size);
    checkPrefixFunctions(bytes);

    const std::string clean = cleanSpeechText(bytes);
    fuzz::require(isValidUtf8(clean), "clean text is UTF-8");
    for (const char c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        fuzz::require((byte >= 0x20 && byte != 0x7F) || c == '\t' || c == '\n' || c == '\r',
                      "clean text holds no control character");
    }
    checkOnlyMarkupRemains(prepareSsml(clean));
    checkOnlyMarkupRemains(prepareSsml(bytes));
    return 0;
}
