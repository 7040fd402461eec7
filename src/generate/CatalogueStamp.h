#pragma once

#include "common/FileStamp.h"

#include "NameCatalogue.h"

#include <string>
#include <vector>

namespace quorvane {

// What tells one state of a catalogue's files from another without reading
// them: the database, the profile folder and each file in it (the
// playlists), and the output folder, which changes whenever a prompt is
// made, renamed or removed there. A window that read the catalogue earlier
// compares stamps to know whether what it holds is still the drive's.
class CatalogueStamp {
public:
    static CatalogueStamp of(const NameSources& sources);
    bool operator==(const CatalogueStamp&) const = default;

private:
    struct FileState {
        std::string path;
        FileStamp stamp;
        bool operator==(const FileState&) const = default;
    };
    static FileState stateOf(const std::string& path);

    std::string m_sources; // the paths and kinds asked for
    std::vector<FileState> m_files;
};

} // namespace quorvane
