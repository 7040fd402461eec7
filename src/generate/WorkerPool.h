#pragma once

#include "RenderProtocol.h"
#include "RenderQueue.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace quorvane {

// Renders on several cores: each worker is a process of its own running the
// render worker program, since speech engines keep global state and a
// crashing engine must not take the program down. A worker that dies fails
// only the job it was rendering and is replaced.
class WorkerPool : public RenderQueue {
public:
    // Starts up to `workers` processes of `program`; check running() after.
    // Each worker inherits `outputFolder` (when not -1), and a job's
    // relative path is taken inside that folder.
    WorkerPool(const std::filesystem::path& program, const RenderSettings& settings, int workers,
               int outputFolder = -1);
    // Lets the running jobs finish (for a little while), then ends the workers.
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // How many workers are up; 0 when the program could not be started.
    std::size_t running() const;
    std::vector<pid_t> workerProcessIds() const;

    bool hasRoom() const override;
    void submit(RenderJob job) override;
    std::vector<RenderResult> collect(int timeoutMs) override;
    std::size_t outstanding() const override;
    std::size_t discardWaiting() override;

    // The worker program beside the running program, or where an
    // installation keeps it.
    static std::filesystem::path defaultProgram();

private:
    struct Worker {
        pid_t pid = -1;
        int connection = -1;
        FrameReader reader;
        std::optional<RenderJob> job;
        std::chrono::steady_clock::time_point jobStarted;
    };

    bool start(Worker& worker);
    void stop(Worker& worker);
    void dispatch(std::vector<RenderResult>& results);
    bool isRendering(const std::string& path) const;
    void readFrom(Worker& worker, std::vector<RenderResult>& results);
    void replace(Worker& worker, std::vector<RenderResult>& results);
    void failWaitingJobs(std::vector<RenderResult>& results);
    void stopHungWorkers(std::vector<RenderResult>& results);

    std::filesystem::path m_program;
    std::string m_settingsFrame;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::deque<RenderJob> m_waiting;
    std::size_t m_capacity;
    int m_outputFolder;
};

// The result of a job whose renderer gave none: failed like a rendering.
RenderResult failedRendering(const RenderJob& job, HRESULT code);

} // namespace quorvane
