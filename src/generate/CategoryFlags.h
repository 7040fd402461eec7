#pragma once

namespace quorvane {

// Which catalogue names a pass hands over.
struct CategoryFlags {
    bool playlist = false;
    bool track = false;
    bool artist = false;
    bool album = false;
    bool genre = false;

    // Without any kind a pass hands over only "Empty Disc" and "Unnamed Disc".
    bool any() const { return playlist || track || artist || album || genre; }
};

} // namespace quorvane
