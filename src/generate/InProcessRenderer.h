#pragma once

#include "PromptRenderer.h"
#include "RenderQueue.h"

#include <deque>

namespace quorvane {

// Renders in the program itself, one job at a time, when no worker process
// can be started: slower, but the pass still makes every prompt.
class InProcessRenderer : public RenderQueue {
public:
    // `folder`: see PromptRenderer.
    InProcessRenderer(const RenderSettings& settings, int folder) : m_renderer(settings, folder) {}

    bool hasRoom() const override { return m_waiting.empty(); }
    void submit(RenderJob job) override { m_waiting.push_back(std::move(job)); }
    std::vector<RenderResult> collect(int) override {
        if (m_waiting.empty())
            return {};
        RenderJob job = std::move(m_waiting.front());
        m_waiting.pop_front();
        return {m_renderer.render(job)};
    }
    std::size_t outstanding() const override { return m_waiting.size(); }
    std::size_t discardWaiting() override {
        const std::size_t count = m_waiting.size();
        m_waiting.clear();
        return count;
    }

private:
    PromptRenderer m_renderer;
    std::deque<RenderJob> m_waiting;
};

} // namespace quorvane
