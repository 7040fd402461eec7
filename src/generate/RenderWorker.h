#pragma once

namespace quorvane {

// The render worker's side of the pipe: reads the settings (from
// `settingsSource`, normally the connection itself), then speaks each job it
// receives into `outputFolder` and answers with its result, until the pass
// closes the connection. Answers the process's exit status: 0 when the pass
// closed the connection between frames, 2 for bytes that are not a whole
// frame of the protocol (so a broken pass is never taken for a finished
// one), 1 when a result could not be sent.
//
// When an engine's state is spent after a job (Festival after an error, or
// holding much of its heap), the worker starts afresh before the next job:
// it runs its own program again in this process, on the same connection and
// folder, with the settings handed over in a memory file whose descriptor
// follows kSettingsOption. The pass sees the same worker and loses no job.
int runRenderWorker(int connection, int settingsSource, int outputFolder);

// The descriptors a worker is started with: its connection to the pass, and
// the pass's output folder when the pass has one.
constexpr int kWorkerConnectionFd = 3;
constexpr int kWorkerFolderFd = 4;

constexpr const char* kSettingsOption = "--settings-fd=";
// The lowest descriptor the settings of a fresh start are handed over in:
// above the connection and the output folder, which the new program finds
// where it expects them.
constexpr int kFirstSettingsFd = kWorkerFolderFd + 1;

} // namespace quorvane
