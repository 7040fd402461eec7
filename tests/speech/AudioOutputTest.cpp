/*
 * Checks that speech sent to an audio device is really heard by the sound server, and that a
 * missing server gives an error code instead of a hang. The first test records the sink's monitor
 * in a child process while a voice speaks, then measures the loudness of the capture. It runs only
 * when the environment names a sink. The second runs in a child process of its own with a server
 * address that cannot be reached.
 */
#include "TempDir.h"
#include "speech/AudioFormatTable.h"
#include "speech/SpeechPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Records what the sound server plays into `sink` (through its monitor)
// with parec, as 16-bit mono samples at 22,050 Hz, until stopped.
class SinkRecorder {
public:
    // Both strings are made before the fork, so the child only opens the file, points its standard
    // output there and becomes parec.
    SinkRecorder(const std::string& sink, std::filesystem::path file) : m_file(std::move(file)) {
        const std::string device = sink + ".monitor";
        const std::string output = m_file.string();
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDOUT_FILENO);
            execlp("parec", "parec", "-d", device.c_str(), "--raw", "--format=s16le",
                   "--rate=22050", "--channels=1", static_cast<char*>(nullptr));
            // Reached only when parec could not be started. _exit leaves without running the exit
            // handlers and buffers copied from the parent.
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(700)); // let it connect
    }

    // Stops recording and answers the level of what was captured.
    double stopAndMeasure() {
        // Gives the last of the sound time to arrive before parec is told to stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(m_pid, SIGTERM);
        // Waiting for the child to end comes before reading, so the file no longer grows, and it
        // leaves no zombie process.
        waitpid(m_pid, nullptr, 0);
        const std::string bytes = readFile(m_file);
        double sum = 0;
        // Two bytes make one sample; an odd byte at the end is left out.
        const std::size_t count = bytes.size() / 2;
        for (std::size_t i = 0; i < count; ++i) {
            // The low byte comes first. Going through unsigned char avoids sign extension, so the
            // bytes 0x00 0x80 join to 0x8000 and become -32768.
            const auto sample =
                static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
            sum += static_cast<double>(sample) * sample;
        }
        // Root mean square scaled so that full scale is 1.0. An empty capture gives 0.0 instead of
        // dividing by zero.
        return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count)) / 32768.0;
    }

private:
    std::filesystem::path m_file;
    pid_t m_pid = -1;
};

// The parameter is a format code, as taken by FormatFromCode.
class AudioOutput : public ::testing::TestWithParam<int> {};

TEST_P(AudioOutput, SpeechReachesTheSoundServer) {
    const char* sink = std::getenv("QUORVANE_TEST_SINK");
    if (sink == nullptr)
        GTEST_SKIP() << "QUORVANE_TEST_SINK is not set: no private sound server to listen to";

    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice), S_OK);
    auto audio = std::make_shared<SpAudio>();
    StreamFormat format;
    ASSERT_EQ(FormatFromCode(GetParam(), format), S_OK);
    ASSERT_EQ(audio->SetFormat(format), S_OK);
    ASSERT_EQ(voice->SetOutput(audio), S_OK);

    TempDir dir;
    // The recorder has to be running before Speak, or the start of the speech would be missed.
    SinkRecorder recorder(sink, dir / "capture.raw");
    EXPECT_EQ(voice->Speak("Hello world, this is a test", SPF_ASYNC | SPF_IS_XML), S_OK);
    EXPECT_EQ(voice->WaitUntilDone(INFINITE), S_OK);
    // Silence measures close to 0, so a level above 0.01 shows that sound arrived.
    EXPECT_GT(recorder.stopAndMeasure(), 0.01);
}

// The engine's own format, and 8-bit stereo at another rate.
INSTANTIATE_TEST_SUITE_P(Formats, AudioOutput, ::testing::Values(22, 9));

// Both ways of speaking must report the same code; for the asynchronous one it comes from Speak
// itself, not from the wait. The child ends with 0 when both match, 1 when one differs and 2 when
// no voice could be made.
TEST(AudioOutputDeathTest, WithoutASoundServerSpeakingFailsWithACode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("PULSE_SERVER", "unix:/nonexistent/quorvane/native", 1);
            alarm(30); // a hang ends the child, and the test fails
            std::shared_ptr<SpVoice> voice;
            if (CreateVoice(voice) != S_OK)
                std::_Exit(2);
            const HRESULT async = voice->Speak("Hello", SPF_ASYNC | SPF_IS_XML);
            voice->WaitUntilDone(INFINITE);
            const HRESULT sync = voice->Speak("Hello", SPF_IS_XML);
            const HRESULT expected = HRESULT_FROM_WIN32(1167);
            std::_Exit(async == expected && sync == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
