#pragma once

#include <filesystem>
#include <fstream>

namespace quorvane::bench {

// A drive with a catalogue with the repeats of a real one: tracks by 150
// artists on 250 albums in 18 genres, and an empty TTS folder.
inline void writeCatalogue(const std::filesystem::path& drive, long tracks) {
    std::filesystem::remove_all(drive / "TTS");
    std::filesystem::create_directories(drive / "TTS");
    std::ofstream out(drive / "artist.db", std::ios::binary);
    for (long i = 0; i < tracks; ++i)
        out << i << "\tSong " << i << (i % 7 == 0 ? " (feat. Guest)" : "") << "\tArtist "
            << (i * 7) % 150 << (i % 11 == 0 ? " & Friends" : "") << "\tAlbum " << (i * 3) % 250
            << (i % 13 == 0 ? " Vol. 2" : "") << "\tGenre " << i % 18 << "\r\n";
}

} // namespace quorvane::bench
