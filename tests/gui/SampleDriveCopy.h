#pragma once

#include <filesystem>

namespace quorvane::test {

// A copy of the sample drive the program ships, made at `drive`, with its
// output folder as empty as on a drive no prompts were written to yet.
inline void copySampleDrive(const std::filesystem::path& drive) {
    std::filesystem::copy(QUORVANE_SOURCE_DIR "/examples/sample-drive", drive,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(drive / "TTS" / ".gitkeep"); // keeps the folder in git
}

} // namespace quorvane::test
