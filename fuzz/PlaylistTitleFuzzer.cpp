// Reads the title of arbitrary playlist files.
#include "FuzzSupport.h"

#include "common/TextEncoding.h"
#include "device/CatalogueFiles.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto playlist = fuzz::scratch().write("list.pbx", fuzz::asText(data, size));
    // A readable regular file never throws, whatever it holds.
    const std::optional<std::string> title = ReadPlaylistTitle(playlist);
    if (title) {
        fuzz::require(isValidUtf8(*title), "a title is UTF-8");
        fuzz::require(title->find('\n') == std::string::npos, "a title is one line");
    }
    return 0;
}
