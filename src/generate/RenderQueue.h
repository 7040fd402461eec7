#pragma once

#include "RenderJob.h"

#include <cstddef>
#include <vector>

namespace quorvane {

// Where a pass sends the prompts to speak. Jobs may finish in any order,
// but two jobs for the same file finish in the order they were submitted,
// so the last one wins as it would one after another.
class RenderQueue {
public:
    virtual ~RenderQueue() = default;

    // Whether another job is taken without making the pass wait.
    virtual bool hasRoom() const = 0;
    virtual void submit(RenderJob job) = 0;
    // The results finished so far. When none is ready and jobs are
    // outstanding, waits up to `timeoutMs` for one.
    virtual std::vector<RenderResult> collect(int timeoutMs) = 0;
    // Jobs submitted whose result has not been collected.
    virtual std::size_t outstanding() const = 0;
    // Drops the jobs no renderer has started; answers how many.
    virtual std::size_t discardWaiting() = 0;
};

} // namespace quorvane
