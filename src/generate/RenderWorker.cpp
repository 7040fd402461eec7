#include "RenderWorker.h"

#include "PromptRenderer.h"
#include "RenderProtocol.h"

#include "common/DescriptorIo.h"

#include <memory>
#include <string_view>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace quorvane {
namespace {

// Exit codes the pool sees when it reaps a worker.
constexpr int kEnded = 0;        // the pool closed the connection
constexpr int kPoolGone = 1;     // a result could not be sent
constexpr int kBrokenFrame = 2;  // the pool's bytes were not the protocol
constexpr int kNotRestarted = 3; // starting afresh failed; the pool replaces us

// Runs this program again in this process, keeping the connection and the
// output folder, with `settingsFrame` in a memory file for the new program
// to read. Returns only when that failed; the pass then sees the worker end
// and replaces it.
void startAfresh(const std::string& settingsFrame) {
    const int created = ::memfd_create("quorvane-render-settings", 0);
    if (created < 0)
        return;
    const int settings = ::fcntl(created, F_DUPFD, kFirstSettingsFd);
    ::close(created);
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

int runRenderWorker(int connection, int settingsSource, int outputFolder) {
    FrameReader reader;
    Frame frame;
    RenderSettings settings;
    FrameRead read = FrameRead::Broken;
    if (settingsSource == connection) {
        // The first job may arrive in the same read: one reader for both.
        read = readFrame(connection, reader, frame);
    } else {
        FrameReader settingsReader;
        read = readFrame(settingsSource, settingsReader, frame);
        ::close(settingsSource);
    }
    if (read != FrameRead::Frame || frame.type != FrameType::Settings ||
        !decodeSettings(frame.payload, settings))
        return kBrokenFrame;
    PromptRenderer renderer(settings, outputFolder);
    for (;;) {
        read = readFrame(connection, reader, frame);
        if (read == FrameRead::End)
            return kEnded;
        RenderJob job;
        if (read == FrameRead::Broken || frame.type != FrameType::Job ||
            !decodeJob(frame.payload, job))
            return kBrokenFrame;
        if (!writeFrame(connection, encodeResult(renderer.render(job))))
            return kPoolGone;
        // The pass sends the next job only after this result, so nothing of
        // it is waiting unread in `reader` here.
        if (renderer.needsFreshProcess()) {
            startAfresh(encodeSettings(settings));
            return kNotRestarted;
        }
    }
}

} // namespace quorvane
