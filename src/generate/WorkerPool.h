#pragma once

#include "RenderProtocol.h"
#include "RenderQueue.h"
#include "device/CatalogueFiles.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace quorvane {

// Renders on several cores: each worker is a process of its own running the
// render worker program, since speech engines keep global state and a
// crashing engine must not take the program down. A worker that dies fails
// only the job it was rendering and is replaced; so does one whose job runs
// past the hang limit.
class WorkerPool : public RenderQueue {
public:
    // A name takes seconds to speak; an engine that renders one for this long
    // has hung, and would otherwise hold the pass (and its Cancel) for ever.
    static constexpr std::chrono::milliseconds kLongestRendering = std::chrono::minutes(2);

    // Starts up to `workers` processes of `program`; check running() after.
    // Each worker inherits `outputFolder` (when not -1), and a job's
    // relative path is taken inside that folder. A job is ended once the
    // pool has waited `hangLimit` for it in collect().
    WorkerPool(const std::filesystem::path& program, const RenderSettings& settings, int workers,
               int outputFolder = -1, std::chrono::milliseconds hangLimit = kLongestRendering);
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
        // How long collect() has waited for the job so far. Time when the
        // program was busy elsewhere (a message box left open, a long step)
        // does not count: the job may have finished long ago, unread.
        std::chrono::steady_clock::duration waited{};
    };

    bool start(Worker& worker);
    void stop(Worker& worker);
    void dispatch(std::vector<RenderResult>& results);
    bool isRendering(const std::string& path) const;
    void readFrom(Worker& worker, std::vector<RenderResult>& results);
    bool hasSentSomething(const Worker& worker) const;
    void replace(Worker& worker, std::vector<RenderResult>& results);
    void failWaitingJobs(std::vector<RenderResult>& results);
    void stopHungWorkers(std::vector<RenderResult>& results);

    std::filesystem::path m_program;
    std::string m_settingsFrame;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::deque<RenderJob> m_waiting;
    // Per waiting job, the workers that went while it was handed to them.
    std::unordered_map<std::uint64_t, int> m_workersLostSending;
    std::size_t m_capacity;
    int m_outputFolder;
    std::chrono::milliseconds m_hangLimit;
};

// The result of a job whose renderer gave none: failed like a rendering.
// `reason`, when given, says why in the box and the summary.
RenderResult failedRendering(const RenderJob& job, HRESULT code, const std::string& reason = {});

// "took longer than 2 minutes; ended": why a job was ended at `limit`.
std::string hangReason(std::chrono::milliseconds limit);

// The most a text after the rules may hold to be spoken, in a pass and
// wherever the window speaks: as much as a line of the catalogue, the
// longest name there can be. A longer one would speak for hours.
inline constexpr std::size_t kLongestSpokenText = kCatalogueLineLimit;

// "the text after the rules, "ab ab ab …", is longer than 65536 bytes; not
// spoken": quoted by its beginning only, since the whole may be megabytes.
std::string textTooLongReason(const std::string& text);

} // namespace quorvane
