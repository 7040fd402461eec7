#pragma once

#include "common/LineReader.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace quorvane {

// The longest line of a catalogue file (track database, playlist, profile
// index) that is kept. The drive is outside input: a longer line is cut
// there and the rest of it dropped, so that a file of one endless line
// cannot take all memory. No real name comes near this length.
constexpr std::size_t kCatalogueLineLimit = 64 * 1024;

// A reader of a catalogue file's lines, with the catalogue's line limit.
// `path` only names the stream in errors.
LineReader CatalogueLineReader(std::FILE* stream, std::filesystem::path path);

// The names one track-database line gives, in the order Track, Artist,
// Album, Genre. A name is absent when the line has too few fields; a present
// name is never empty.
struct TrackNames {
    std::optional<std::string> track;
    std::optional<std::string> artist;
    std::optional<std::string> album;
    std::optional<std::string> genre;
};

// Cuts a database line at TABs as strtok does (runs of TABs count as one,
// leading and trailing TABs give nothing), drops the first field and gives
// fields 2 to 5, decoded to UTF-8.
TrackNames SplitTrackLine(const std::string& line);

// The title of a playlist file: the first line that contains
// "playlist_title=", from its sixteenth byte on, decoded to UTF-8, lines
// being cut at kCatalogueLineLimit. Nothing when no line holds the key. Throws FileError when the file cannot be
// opened or read.
std::optional<std::string> ReadPlaylistTitle(const std::filesystem::path& path);

} // namespace quorvane
