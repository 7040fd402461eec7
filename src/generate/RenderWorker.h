#pragma once

namespace quorvane {

// The render worker's side of the pipe: reads the settings (from
// `settingsSource`, normally the connection itself), then speaks each job it
// receives and answers with its result, until the pass closes the
// connection. Answers the process's exit status.
//
// When an engine's state is spent after a job (Festival after an error, or
// holding much of its heap), the worker starts afresh before the next job:
// it runs its own program again in this process, on the same connection,
// with the settings handed over in a memory file whose descriptor follows
// kSettingsOption. The pass sees the same worker and loses no job.
int runRenderWorker(int connection, int settingsSource);

constexpr const char* kSettingsOption = "--settings-fd=";

} // namespace quorvane
