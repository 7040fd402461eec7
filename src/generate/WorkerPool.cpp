#include "WorkerPool.h"

#include "RenderWorker.h"

#include "common/FatName.h"
#include "common/Translation.h"
#include "speech/SpeechEngine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quorvane {
namespace {

constexpr int kFirstFreeFd = kWorkerFolderFd + 1;
constexpr const char* kWorkerName = "quorvane-render-worker";
// How long running jobs may take to finish when the pool ends.
constexpr auto kStopGrace = std::chrono::seconds(5);
// A job that ended this many workers as it was handed to them is failed.
constexpr int kMostWorkersLostPerJob = 2;

// Reaps `pid`, killing it when it has not ended by `deadline`.
void reap(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const pid_t done = ::waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

RenderResult failedRendering(const RenderJob& job, HRESULT code, const std::string& reason) {
    RenderResult result;
    result.id = job.id;
    result.result = code;
    result.reason = reason;
    result.messages.push_back({SpeechEngine::SpeakErrorText(job.text) + reason, MB_OK});
    return result;
}

std::string textTooLongReason(const std::string& text) {
    return filledIn(translated("WorkerPool",
                               "the text after the rules, \"%1\", is longer than %2 bytes; not "
                               "spoken"),
                    {quotedInMessage(text), std::to_string(kLongestSpokenText)});
}

std::string hangReason(std::chrono::milliseconds limit) {
    const long long ms = limit.count();
    const int minutes = int(ms / 60000);
    const int seconds = int(ms / 1000);
    if (ms % 60000 == 0)
        return translated("WorkerPool", "took longer than %n minute(s); ended", nullptr, minutes);
    if (ms % 1000 == 0)
        return translated("WorkerPool", "took longer than %n second(s); ended", nullptr, seconds);
    return filledIn(translated("WorkerPool", "took longer than %1 ms; ended"),
                    {std::to_string(ms)});
}

std::filesystem::path WorkerPool::defaultProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path folder = self.parent_path();
    for (const auto& candidate :
         {folder / kWorkerName, folder / QUORVANE_WORKER_FROM_BIN / kWorkerName})
        if (std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate.lexically_normal();
    return {};
}

WorkerPool::WorkerPool(const std::filesystem::path& program, const RenderSettings& settings,
                       int workers, int outputFolder, std::chrono::milliseconds hangLimit)
    : m_program(program), m_settingsFrame(encodeSettings(settings)),
      m_capacity(2 * static_cast<std::size_t>(std::max(workers, 1))),
      // A descriptor of its own, numbered above the ones a worker gets, so
      // that handing both to a worker never overwrites one with the other.
      m_outputFolder(outputFolder >= 0 ? ::fcntl(outputFolder, F_DUPFD_CLOEXEC, kFirstFreeFd) : -1),
      m_hangLimit(hangLimit) {
    if (m_program.empty())
        return;
    for (int i = 0; i < workers; ++i) {
        auto worker = std::make_unique<Worker>();
        if (!start(*worker))
            break;
        m_workers.push_back(std::move(worker));
    }
}

WorkerPool::~WorkerPool() {
    // Closing the connection tells a worker to end once its job is done;
    // the job's file is then complete or not there at all.
    for (auto& worker : m_workers)
        if (worker->connection >= 0) {
            ::close(worker->connection);
            worker->connection = -1;
        }
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    for (auto& worker : m_workers)
        if (worker->pid > 0)
            reap(worker->pid, deadline);
    if (m_outputFolder >= 0)
        ::close(m_outputFolder);
}

bool WorkerPool::start(Worker& worker) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    // Above the worker's numbers, as the folder's descriptor is.
    const int workerEnd = ::fcntl(ends[1], F_DUPFD_CLOEXEC, kFirstFreeFd);
    ::close(ends[1]);
    ends[1] = workerEnd;
    if (ends[1] < 0) {
        ::close(ends[0]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kWorkerConnectionFd);
    if (m_outputFolder >= 0)
        posix_spawn_file_actions_adddup2(&actions, m_outputFolder, kWorkerFolderFd);
    // Nothing else of this process, its files or its sound connection, reaches the worker.
    posix_spawn_file_actions_addclosefrom_np(
        &actions, m_outputFolder >= 0 ? kWorkerFolderFd + 1 : kWorkerConnectionFd + 1);
    std::string program = m_program.string();
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0 || !writeFrame(ends[0], m_settingsFrame)) {
        ::close(ends[0]);
        if (spawned == 0)
            reap(pid, std::chrono::steady_clock::now());
        return false;
    }
    worker.pid = pid;
    worker.connection = ends[0];
    worker.reader = FrameReader();
    worker.job.reset();
    return true;
}

void WorkerPool::stop(Worker& worker) {
    if (worker.connection >= 0)
        ::close(worker.connection);
    worker.connection = -1;
    if (worker.pid > 0)
        reap(worker.pid, std::chrono::steady_clock::now());
    worker.pid = -1;
}

std::size_t WorkerPool::running() const {
    return static_cast<std::size_t>(std::count_if(m_workers.begin(), m_workers.end(),
                                                  [](const auto& w) { return w->pid > 0; }));
}

std::vector<pid_t> WorkerPool::workerProcessIds() const {
    std::vector<pid_t> ids;
    for (const auto& worker : m_workers)
        if (worker->pid > 0)
            ids.push_back(worker->pid);
    return ids;
}

bool WorkerPool::hasRoom() const {
    return m_waiting.size() < m_capacity;
}

void WorkerPool::submit(RenderJob job) {
    m_waiting.push_back(std::move(job));
}

std::size_t WorkerPool::outstanding() const {
    std::size_t rendering = 0;
    for (const auto& worker : m_workers)
        rendering += worker->job ? 1 : 0;
    return m_waiting.size() + rendering;
}

std::size_t WorkerPool::discardWaiting() {
    const std::size_t count = m_waiting.size();
    m_waiting.clear();
    m_workersLostSending.clear();
    return count;
}

// One file as the drive sees it: names that differ only in letter case are
// one file on FAT, and two jobs for it must not run at once.
bool WorkerPool::isRendering(const std::string& path) const {
    const std::string file = FatName::folded(path);
    return std::any_of(m_workers.begin(), m_workers.end(), [&](const auto& w) {
        return w->job && FatName::folded(w->job->path) == file;
    });
}

void WorkerPool::dispatch(std::vector<RenderResult>& results) {
    for (auto& worker : m_workers) {
        if (worker->job || worker->pid <= 0)
            continue;
        // A file being rendered waits for its earlier job, so the last name wins.
        auto next = std::find_if(m_waiting.begin(), m_waiting.end(),
                                 [&](const RenderJob& job) { return !isRendering(job.path); });
        if (next == m_waiting.end())
            return;
        if (writeFrame(worker->connection, encodeJob(*next))) {
            m_workersLostSending.erase(next->id);
            worker->job = std::move(*next);
            worker->waited = {};
            m_waiting.erase(next);
        } else {
            // The worker went while idle, and the job stays waiting for the
            // new one; unless it went while taking this job before, when
            // it is the job that ends workers, and would end them for ever.
            if (++m_workersLostSending[next->id] >= kMostWorkersLostPerJob) {
                m_workersLostSending.erase(next->id);
                results.push_back(failedRendering(
                    *next, E_FAIL,
                    translated("WorkerPool", "ended the render worker twice; not tried again")));
                m_waiting.erase(next);
            }
            replace(*worker, results);
        }
    }
}

void WorkerPool::replace(Worker& worker, std::vector<RenderResult>& results) {
    if (worker.job)
        results.push_back(failedRendering(*worker.job, E_FAIL));
    stop(worker);
    if (!start(worker) && running() == 0)
        failWaitingJobs(results);
}

void WorkerPool::failWaitingJobs(std::vector<RenderResult>& results) {
    for (const RenderJob& job : m_waiting)
        results.push_back(failedRendering(job, E_FAIL));
    m_waiting.clear();
    m_workersLostSending.clear();
}

void WorkerPool::readFrom(Worker& worker, std::vector<RenderResult>& results) {
    const FrameReader::Fill fill = worker.reader.fillFrom(worker.connection);
    if (fill == FrameReader::Fill::Nothing)
        return;
    if (fill != FrameReader::Fill::Bytes) {
        replace(worker, results);
        return;
    }
    bool broken = false;
    while (auto frame = worker.reader.next(broken)) {
        RenderResult result;
        if (frame->type != FrameType::Result || !decodeResult(frame->payload, result) ||
            !worker.job || result.id != worker.job->id) {
            broken = true;
            break;
        }
        results.push_back(std::move(result));
        worker.job.reset();
    }
    if (broken)
        replace(worker, results);
}

bool WorkerPool::hasSentSomething(const Worker& worker) const {
    pollfd polled{worker.connection, POLLIN, 0};
    return ::poll(&polled, 1, 0) > 0;
}

void WorkerPool::stopHungWorkers(std::vector<RenderResult>& results) {
    for (auto& worker : m_workers) {
        if (!worker->job || worker->waited <= m_hangLimit)
            continue;
        // A result that arrived is taken, however late it is read.
        if (hasSentSomething(*worker)) {
            readFrom(*worker, results);
            if (!worker->job)
                continue;
        }
        results.push_back(failedRendering(*worker->job, E_FAIL, hangReason(m_hangLimit)));
        worker->job.reset();
        ::kill(worker->pid, SIGKILL);
        replace(*worker, results);
    }
}

std::vector<RenderResult> WorkerPool::collect(int timeoutMs) {
    std::vector<RenderResult> results;
    if (running() == 0)
        failWaitingJobs(results);
    dispatch(results);
    std::vector<pollfd> polled;
    std::vector<Worker*> polledWorkers;
    for (auto& worker : m_workers)
        if (worker->job) {
            polled.push_back({worker->connection, POLLIN, 0});
            polledWorkers.push_back(worker.get());
        }
    if (polled.empty())
        return results;
    // Only the time spent here, waiting for the workers, counts towards a
    // job's hang limit.
    const auto waitStarted = std::chrono::steady_clock::now();
    const int ready = ::poll(polled.data(), polled.size(), results.empty() ? timeoutMs : 0);
    const auto waited = std::chrono::steady_clock::now() - waitStarted;
    for (Worker* worker : polledWorkers)
        worker->waited += waited;
    if (ready > 0)
        for (std::size_t i = 0; i < polled.size(); ++i)
            if (polled[i].revents != 0)
                readFrom(*polledWorkers[i], results);
    // Judged only after what the workers sent has been read.
    stopHungWorkers(results);
    dispatch(results);
    return results;
}

} // namespace quorvane
