#pragma once

#include "common/LineReader.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The longest line of a catalogue file (track database, playlist, profile
// index) that is kept. The drive is outside input: a longer line is cut
// there and the rest of it dropped, so that a file of one endless line
// cannot take all memory. No real name comes near this length.
constexpr std::size_t kCatalogueLineLimit = 64 * 1024;

// A reader of a catalogue file's lines, with the catalogue's line limit.
// `path` only names the stream in errors.
LineReader catalogueLineReader(std::FILE* stream, std::filesystem::path path);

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

// The value of `key` (as "active_profile=") in a catalogue file: the first
// line that holds the key anywhere, from byte key.size() of that line on, as
// read (lines cut at kCatalogueLineLimit). The player reads its files this
// way, wherever the key stands in the line, and what it shows or plays for a
// drive is what counts; so a key after other text gives the player's value,
// not the text after the key. Nothing when no line holds the key. Throws
// FileError when the file cannot be opened or read.
std::optional<std::string> readCatalogueValue(const std::filesystem::path& path,
                                              std::string_view key);

// The title of a playlist file: the value of "playlist_title=" (read as
// readCatalogueValue reads it), decoded to UTF-8. Nothing when no line holds
// the key. Throws FileError when the file cannot be opened or read.
std::optional<std::string> ReadPlaylistTitle(const std::filesystem::path& path);

} // namespace quorvane
