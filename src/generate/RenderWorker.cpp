#include "RenderWorker.h"

#include "PromptRenderer.h"
#include "RenderProtocol.h"

#include <cerrno>
#include <memory>
#include <string_view>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace quorvane {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Runs this program again in this process, keeping the connection, with
// `settingsFrame` in a memory file for the new program to read. Returns
// only when that failed; the pass then sees the worker end and replaces it.
void startAfresh(const std::string& settingsFrame) {
    const int settings = ::memfd_create("quorvane-render-settings", 0);
    if (settings < 0)
        return;
    // A memory file is no socket, so the frame goes with write(), not send().
    if (!writeAll(settings, settingsFrame) || ::lseek(settings, 0, SEEK_SET) != 0) {
        ::close(settings);
        return;
    }
    const std::string option = kSettingsOption + std::to_string(settings);
    char name[] = "quorvane-render-worker";
    char* const argv[] = {name, const_cast<char*>(option.c_str()), nullptr};
    ::execv("/proc/self/exe", argv);
    ::close(settings);
}

} // namespace

int runRenderWorker(int connection, int settingsSource) {
    FrameReader reader;
    Frame frame;
    RenderSettings settings;
    bool read = false;
    if (settingsSource == connection) {
        // The first job may arrive in the same read: one reader for both.
        read = readFrame(connection, reader, frame);
    } else {
        FrameReader settingsReader;
        read = readFrame(settingsSource, settingsReader, frame);
        ::close(settingsSource);
    }
    if (!read || frame.type != FrameType::Settings || !decodeSettings(frame.payload, settings))
        return 2;
    PromptRenderer renderer(settings);
    while (readFrame(connection, reader, frame)) {
        RenderJob job;
        if (frame.type != FrameType::Job || !decodeJob(frame.payload, job))
            return 2;
        if (!writeFrame(connection, encodeResult(renderer.render(job))))
            return 1;
        // The pass sends the next job only after this result, so nothing of
        // it is waiting unread in `reader` here.
        if (renderer.needsFreshProcess()) {
            startAfresh(encodeSettings(settings));
            return 3;
        }
    }
    return 0;
}

} // namespace quorvane
