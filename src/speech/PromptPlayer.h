#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace quorvane {

// Plays a prompt file as it is (what the car will say) on the default sound
// output, in the file's own rate and channels, on a thread of its own so
// that the window goes on meanwhile. A new playback stops the one before.
class PromptPlayer {
public:
    PromptPlayer();
    // Stops the playback under way.
    ~PromptPlayer();
    PromptPlayer(const PromptPlayer&) = delete;
    PromptPlayer& operator=(const PromptPlayer&) = delete;

    // Reads `path` now and starts playing it. Only a regular file of at most
    // a prompt's size that is a WAV file is played (a link is not
    // followed); otherwise nothing plays and the answer says why, for the
    // user. Empty when it plays.
    std::string play(const std::filesystem::path& path);
    // Stops what plays, at once.
    void stop();
    // Whether a playback is still under way.
    bool playing() const { return m_playing; }

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::atomic<bool> m_playing{false};
};

} // namespace quorvane
