#pragma once

#include "TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::test {

// A copy of the player's drive in a temporary folder, laid out as the
// device keeps it:
//   artist.db                      the track database
//   Profiles/Profiles.ini          "active_profile=Default"
//   Profiles/Default/*.pbx         the playlists of the active profile
//   TTS/                           the output folder
class SampleDrive {
public:
    SampleDrive() {
        std::filesystem::create_directories(profileDir());
        std::filesystem::create_directories(outputDir());
        m_dir.write("Profiles/Profiles.ini", "[profiles]\r\nactive_profile=Default\r\n");
        writeDatabase("");
    }

    const std::filesystem::path& root() const { return m_dir.path(); }
    std::filesystem::path databasePath() const { return root() / "artist.db"; }
    std::filesystem::path profileDir() const { return root() / "Profiles" / "Default"; }
    std::filesystem::path outputDir() const { return root() / "TTS"; }

    // The database exactly as given (bytes, line ends included).
    void writeDatabase(const std::string& bytes) const { m_dir.write("artist.db", bytes); }
    // One line per entry, each ended by CR LF as Windows software writes them.
    void writeDatabaseLines(const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        writeDatabase(bytes);
    }

    // A playlist file of the active profile with the given contents.
    std::filesystem::path addPlaylistFile(const std::string& fileName,
                                          const std::string& bytes) const {
        return m_dir.write("Profiles/Default/" + fileName, bytes);
    }
    // A playlist file whose title line names `title` (raw bytes).
    std::filesystem::path addPlaylist(const std::string& fileName, const std::string& title) const {
        return addPlaylistFile(fileName,
                               "[playlist]\r\nplaylist_title=" + title + "\r\nsong=1\r\n");
    }
    // An entry that looks like a playlist but cannot be read, even by root:
    // a folder with a playlist's name.
    std::filesystem::path addUnreadablePlaylist(const std::string& fileName) const {
        const auto path = profileDir() / fileName;
        std::filesystem::create_directory(path);
        return path;
    }

    // An output file that already exists.
    std::filesystem::path addOutputFile(const std::string& fileName) const {
        return m_dir.write("TTS/" + fileName, "RIFF");
    }

    // The entries of the profile folder in the order the file system lists
    // them, which is the order a pass walks the playlists in.
    std::vector<std::string> profileEntriesInDirectoryOrder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(profileDir()))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    TempDir m_dir;
};

} // namespace quorvane::test
