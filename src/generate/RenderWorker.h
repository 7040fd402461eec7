#pragma once

namespace quorvane {

// The render worker's side of the pipe: reads the settings, then speaks each
// job it receives and answers with its result, until the pass closes the
// connection. Answers the process's exit status: 0 when the pass closed the
// connection between frames, 2 for bytes that are not a whole frame of the
// protocol (so a broken pass is never taken for a finished one), 1 when a
// result could not be sent. Prompts are made inside `outputFolder`.
int runRenderWorker(int connection, int outputFolder);

} // namespace quorvane
