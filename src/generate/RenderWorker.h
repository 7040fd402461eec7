#pragma once

namespace quorvane {

// The render worker's side of the pipe: reads the settings, then speaks each
// job it receives and answers with its result, until the pass closes the
// connection. Answers the process's exit status.
int runRenderWorker(int connection, int outputFolder);

} // namespace quorvane
