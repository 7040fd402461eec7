#include "RenderWorker.h"

#include "PromptRenderer.h"
#include "RenderProtocol.h"

#include <memory>

namespace quorvane {
namespace {

// Exit codes the pool sees when it reaps a worker.
constexpr int kEnded = 0;        // the pool closed the connection
constexpr int kPoolGone = 1;     // a result could not be sent
constexpr int kBrokenFrame = 2;  // the pool's bytes were not the protocol

} // namespace

int runRenderWorker(int connection, int outputFolder) {
    FrameReader reader;
    Frame frame;
    RenderSettings settings;
    if (readFrame(connection, reader, frame) != FrameRead::Frame ||
        frame.type != FrameType::Settings || !decodeSettings(frame.payload, settings))
        return kBrokenFrame;
    PromptRenderer renderer(settings, outputFolder);
    for (;;) {
        const FrameRead read = readFrame(connection, reader, frame);
        if (read == FrameRead::End)
            return kEnded;
        RenderJob job;
        if (read == FrameRead::Broken || frame.type != FrameType::Job ||
            !decodeJob(frame.payload, job))
            return kBrokenFrame;
        if (!writeFrame(connection, encodeResult(renderer.render(job))))
            return kPoolGone;
    }
}

} // namespace quorvane
