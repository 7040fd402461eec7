// The render worker program as a pass runs it: jobs over its socket, one
// after another, with a real engine.
#include "TempDir.h"
#include "WorkerProcess.h"
#include "generate/RenderProtocol.h"
#include "speech/AudioFormatTable.h"
#include "speech/VoiceRegistry.h"
#include "speech/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <filesystem>

using namespace quorvane;
using namespace quorvane::test;

namespace {

std::string tokenOf(const std::string& engine) {
    for (const auto& voice : VoiceRegistry::installed()->voices())
        if (voice.engine->name() == engine)
            return voice.tokenId;
    return {};
}

// One worker process, fed as WorkerPool feeds it.
class Worker {
public:
    explicit Worker(const RenderSettings& settings) {
        writeFrame(m_process.connection(), encodeSettings(settings));
    }

    // The result, or nothing when the worker ended without one.
    std::optional<RenderResult> render(std::uint64_t id, const std::filesystem::path& path,
                                       const std::string& text) {
        RenderJob job{id, path.string(), text};
        Frame frame;
        RenderResult result;
        if (!writeFrame(m_process.connection(), encodeJob(job)) ||
            readFrame(m_process.connection(), m_reader, frame) != FrameRead::Frame ||
            frame.type != FrameType::Result || !decodeResult(frame.payload, result))
            return std::nullopt;
        return result;
    }

    bool alive() const { return m_process.alive(); }

private:
    WorkerProcess m_process;
    FrameReader m_reader;
};

RenderSettings settingsFor(const std::string& engine, long rate) {
    RenderSettings settings;
    settings.voiceTokenId = tokenOf(engine);
    settings.rate = rate;
    settings.hasOutputFormat = FormatFromCode(22, settings.format) == S_OK;
    return settings;
}

// Festival keeps part of what a long name made; a second long name then ran
// out of storage and the innocent "Hello world" after it failed too (or
// crashed the worker). Each of the three renders in a worker of its own, and
// so must they one after another in one worker.
TEST(RenderWorker, FestivalRendersEachNameAsIfAlone) {
    const std::string token = tokenOf("festival");
    if (token.empty())
        GTEST_SKIP() << "festvox-us-slt-hts is not installed (scripts/setup.sh installs it)";
    TempDir dir;
    Worker worker(settingsFor("festival", -10));
    std::string clock;
    for (int i = 0; i < 27; ++i)
        clock += "12:34:56 ";
    const std::vector<std::string> names = {std::string(250, 'A'), clock, "Hello world"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto path = dir / ("name" + std::to_string(i) + ".wav");
        const auto result = worker.render(i + 1, path, names[i]);
        ASSERT_TRUE(result) << "the worker ended at name " << i;
        EXPECT_EQ(result->result, S_OK) << "name " << i;
        EXPECT_TRUE(result->messages.empty()) << result->messages.front().text;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "name " << i;
    }
    EXPECT_GT(std::filesystem::file_size(dir / "name2.wav"), 20000u);
    EXPECT_TRUE(worker.alive()); // the same process the pass started, never replaced
}

// The bound on a prompt's length holds through the worker, and the worker
// goes on with the next name.
TEST(RenderWorker, APromptPastFiveMinutesFailsAndTheNextIsMade) {
    if (tokenOf("espeak-ng").empty())
        GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
    TempDir dir;
    Worker worker(settingsFor("espeak-ng", 0));
    std::string bomb = "a";
    for (int i = 0; i < 31; ++i)
        bomb += "<break time=\"10s\"/>a";
    const auto failed = worker.render(1, dir / "bomb.wav", bomb);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->result, WaveFileWriter::kTooLong);
    ASSERT_FALSE(failed->messages.empty());
    EXPECT_NE(failed->messages.front().text.find("longer than 5 minutes"), std::string::npos);
    const auto next = worker.render(2, dir / "next.wav", "Hello world");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->result, S_OK);
    EXPECT_EQ(std::vector<std::string>{"next.wav"},
              std::vector<std::string>{
                  std::filesystem::directory_iterator(dir.path())->path().filename().string()});
}

} // namespace
