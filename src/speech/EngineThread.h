#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace quorvane {

// The one thread on which every speech engine is called. Engine libraries
// such as espeak-ng keep global state and are not thread-safe, so all of
// them share this thread; tasks run one after another in the order posted.
class EngineThread {
public:
    EngineThread();
    ~EngineThread();
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    // The speech layer's engine thread, started on first use.
    static EngineThread& shared();

    void post(std::function<void()> task);

    bool isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

    // Runs `function` on the engine thread and waits for its result.
    template <typename Function> auto call(Function function) -> decltype(function()) {
        if (isCurrent())
            return function();
        std::packaged_task<decltype(function())()> task(std::move(function));
        auto result = task.get_future();
        post([&task] { task(); });
        return result.get();
    }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace quorvane
