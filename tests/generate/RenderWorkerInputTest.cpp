// The render worker program on its own, fed over its socket as a pass feeds it.
#include "WorkerProcess.h"
#include "generate/RenderProtocol.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// Starts the worker, sends `bytes`, closes the connection and gives the
// worker's exit status (-1 when it did not exit normally).
int exitStatusAfter(const std::string& bytes) {
    test::WorkerProcess worker;
    writeFrame(worker.connection(), bytes);
    return worker.exitStatusAfterEnd();
}

struct WorkerInputCase {
    const char* name;
    std::string afterSettings;
    int exitStatus;
};

class RenderWorkerInput : public testing::TestWithParam<WorkerInputCase> {};

// A worker that gets bytes that are not the protocol says so in its exit
// status; only a connection closed between frames is a normal end.
TEST_P(RenderWorkerInput, ExitsNonZeroOnABrokenFrame) {
    EXPECT_EQ(exitStatusAfter(encodeSettings(RenderSettings{}) + GetParam().afterSettings),
              GetParam().exitStatus);
}

const std::string kJob = encodeJob(RenderJob{1, "/nonexistent/x.wav", "x"});

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderWorkerInput,
    testing::Values(
        WorkerInputCase{"closed_between_frames", "", 0},
        WorkerInputCase{"zero_length_frame", std::string("\0\0\0\0\x02", 5), 2},
        WorkerInputCase{"frame_past_the_largest", std::string("\xff\xff\xff\x7f\x02", 5), 2},
        WorkerInputCase{"frame_cut_short", kJob.substr(0, kJob.size() - 3), 2},
        WorkerInputCase{"settings_again", encodeSettings(RenderSettings{}), 2},
        WorkerInputCase{"job_with_bad_fields", std::string("\x02\0\0\0\x02\x01", 6), 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
