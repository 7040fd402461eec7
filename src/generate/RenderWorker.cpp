#include "RenderWorker.h"

#include "PromptRenderer.h"
#include "RenderProtocol.h"

#include <memory>

namespace quorvane {

int runRenderWorker(int connection, int outputFolder) {
    FrameReader reader;
    Frame frame;
    RenderSettings settings;
    if (!readFrame(connection, reader, frame) || frame.type != FrameType::Settings ||
        !decodeSettings(frame.payload, settings))
        return 2;
    PromptRenderer renderer(settings, outputFolder);
    while (readFrame(connection, reader, frame)) {
        RenderJob job;
        if (frame.type != FrameType::Job || !decodeJob(frame.payload, job))
            return 2;
        if (!writeFrame(connection, encodeResult(renderer.render(job))))
            return 1;
    }
    return 0;
}

} // namespace quorvane
