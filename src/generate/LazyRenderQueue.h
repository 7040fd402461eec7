#pragma once

#include "RenderQueue.h"

#include <functional>
#include <memory>

namespace quorvane {

// A render queue that starts the real one at the first job. A pass that
// finds every prompt current starts no worker process at all, which is most
// of the time such a pass takes.
class LazyRenderQueue : public RenderQueue {
public:
    using Start = std::function<std::unique_ptr<RenderQueue>()>;

    explicit LazyRenderQueue(Start start) : m_start(std::move(start)) {}

    bool hasRoom() const override { return !m_queue || m_queue->hasRoom(); }
    void submit(RenderJob job) override {
        if (!m_queue)
            m_queue = m_start();
        m_queue->submit(std::move(job));
    }
    std::vector<RenderResult> collect(int timeoutMs) override {
        return m_queue ? m_queue->collect(timeoutMs) : std::vector<RenderResult>();
    }
    std::size_t outstanding() const override { return m_queue ? m_queue->outstanding() : 0; }
    std::size_t discardWaiting() override { return m_queue ? m_queue->discardWaiting() : 0; }

    // The queue started; null before the first job.
    RenderQueue* started() const { return m_queue.get(); }

private:
    Start m_start;
    std::unique_ptr<RenderQueue> m_queue;
};

} // namespace quorvane
