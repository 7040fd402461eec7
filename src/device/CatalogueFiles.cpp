/*
 * Reads the drive's catalogue files in two ways: a database line is cut into its name fields, and
 * a "key=" file is scanned line by line for one value. Names and titles are decoded to UTF-8,
 * while readCatalogueValue returns the bytes as read, which a caller can still use as a file name
 * on the drive.
 */
#include "CatalogueFiles.h"

#include "common/TextEncoding.h"
#include "common/TextFile.h"

#include <string_view>

namespace quorvane {
namespace {

constexpr std::string_view kTitleKey = "playlist_title=";

// Moves `pos` past any TABs and gives the run of non-TABs that follows, or
// nothing at the end of the line.
std::optional<std::string_view> nextToken(std::string_view line, std::size_t& pos) {
    pos = line.find_first_not_of('\t', pos);
    if (pos == std::string_view::npos) {
        // Parking at the end makes each later call give nothing too, so a short line leaves its
        // remaining names absent.
        pos = line.size();
        return std::nullopt;
    }
    const std::size_t end = std::min(line.find('\t', pos), line.size());
    const std::string_view token = line.substr(pos, end - pos);
    pos = end;
    return token;
}

std::optional<std::string> nextName(std::string_view line, std::size_t& pos) {
    const auto token = nextToken(line, pos);
    if (!token)
        return std::nullopt;
    return decodeText(*token);
}

} // namespace

LineReader catalogueLineReader(std::FILE* stream, std::filesystem::path path) {
    return LineReader(stream, kCatalogueLineLimit, std::move(path), LineReader::Overflow::Drop);
}

TrackNames SplitTrackLine(const std::string& line) {
    std::size_t pos = 0;
    // The calls share `pos`, so their order is the field order: "7\t\tSong\tBand" gives track
    // "Song", artist "Band", and no album or genre.
    nextToken(line, pos); // the first field is not a name
    TrackNames names;
    names.track = nextName(line, pos);
    names.artist = nextName(line, pos);
    names.album = nextName(line, pos);
    names.genre = nextName(line, pos);
    return names;
}

std::optional<std::string> readCatalogueValue(const std::filesystem::path& path,
                                              std::string_view key) {
    TextFile file = TextFile::openForReading(path);
    LineReader reader = catalogueLineReader(file.stream(), path);
    std::string line;
    while (reader.readLine(line)) {
        // A line that holds the key is at least as long as it, so substr cannot throw.
        if (line.find(key) != std::string::npos)
            return line.substr(key.size());
    }
    return std::nullopt;
}

std::optional<std::string> ReadPlaylistTitle(const std::filesystem::path& path) {
    const auto title = readCatalogueValue(path, kTitleKey);
    if (!title)
        return std::nullopt;
    return decodeText(*title);
}

} // namespace quorvane
