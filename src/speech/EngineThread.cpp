#include "EngineThread.h"

namespace quorvane {

EngineThread::EngineThread() : m_thread([this] { run(); }) {}

EngineThread::~EngineThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

EngineThread& EngineThread::shared() {
    static EngineThread thread;
    return thread;
}

void EngineThread::post(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void EngineThread::run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            // Work already queued is finished before the thread ends, so
            // nobody waiting on it is left hanging.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

} // namespace quorvane
