// Splits arbitrary database lines into the four names.
#include "FuzzSupport.h"

#include "common/TextEncoding.h"
#include "device/CatalogueFiles.h"

using namespace quorvane;

namespace {

void checkName(const std::optional<std::string>& name) {
    if (!name)
        return;
    fuzz::require(!name->empty(), "a present name is never empty");
    fuzz::require(name->find('\t') == std::string::npos, "a name holds no TAB");
    fuzz::require(isValidUtf8(*name), "a name is UTF-8");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TrackNames names = SplitTrackLine(std::string(fuzz::asText(data, size)));
    checkName(names.track);
    checkName(names.artist);
    checkName(names.album);
    checkName(names.genre);
    // Fields come in order: a later name is never there without the earlier ones.
    fuzz::require(names.track || !names.artist, "artist only after track");
    fuzz::require(names.artist || !names.album, "album only after artist");
    fuzz::require(names.album || !names.genre, "genre only after album");
    return 0;
}
