// Festival's engine on its own: the voice, rate, stopping, and what starting
// Festival leaves of the process. Festival starts once per process, so the
// cases about starting run in a child process of their own.
#include "TempDir.h"
#include "speech/FestivalEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

using namespace quorvane;

namespace {

using Samples = std::vector<std::int16_t>;
constexpr const char* kVoice = FestivalEngine::kVoiceId;

// Collects a whole rendering by answering true to every chunk. A result other than the expected
// one is recorded as a test failure, but the samples gathered so far are still returned.
Samples render(FestivalEngine& engine, const std::string& text, int rate = 0,
               HRESULT expected = S_OK) {
    Samples samples;
    const HRESULT hr =
        engine.synthesize(kVoice, text, false, rate, [&](const std::int16_t* data, std::size_t n) {
            samples.insert(samples.end(), data, data + n);
            return true;
        });
    EXPECT_EQ(hr, expected) << text;
    return samples;
}

// 32000 is the engine's sample rate, which a test below checks; 64000 samples make 2 seconds.
double seconds(const Samples& samples) {
    return double(samples.size()) / 32000;
}

// The peak is an int because the magnitude of -32768 is 32768, one more than a 16-bit sample can
// hold.
int peak(const Samples& samples) {
    int loudest = 0;
    for (const std::int16_t s : samples)
        loudest = std::max(loudest, std::abs(int(s)));
    return loudest;
}

// Skips its tests where the voice is not installed. A skip in SetUp also keeps the test body from
// running, so the bodies can count on a listed voice.
class FestivalVoice : public ::testing::Test {
protected:
    void SetUp() override {
        if (engine.voices().empty())
            GTEST_SKIP() << "festvox-us-slt-hts is not installed (scripts/setup.sh installs it)";
    }
    FestivalEngine engine;
};

TEST_F(FestivalVoice, IsListedInTheEngineStyleAtTheVoicesRate) {
    const auto voices = engine.voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].id, "cmu_us_slt_arctic_hts");
    EXPECT_EQ(voices[0].description, "English (America), female, slt HTS");
    EXPECT_EQ(voices[0].language, "en-us");
    EXPECT_EQ(engine.name(), "festival");
    EXPECT_EQ(engine.sampleRate(), 32000);
}

TEST_F(FestivalVoice, RendersAudibleSpeechAndNothingForBlankText) {
    const Samples samples = render(engine, "Hotel California by the Eagles");
    EXPECT_GT(seconds(samples), 1.0);
    EXPECT_LT(seconds(samples), 6.0);
    EXPECT_GT(peak(samples), 3000);
    // Blank text is a success with no audio, not an error: render expects S_OK by default.
    EXPECT_TRUE(render(engine, "").empty());
    EXPECT_TRUE(render(engine, " \t\n").empty());
}

// The extreme rates stand for a third and three times the speed, so the durations should be near
// triple and a third; the bounds of double and half leave room for sounds that do not scale
// exactly. The last rendering repeats rate 0 to show that the fastest rate did not carry over.
TEST_F(FestivalVoice, RateChangesTheDurationBothWaysAndIsNotKept) {
    const std::string text = "Greatest hits volume two";
    const double normal = seconds(render(engine, text, 0));
    const double slowest = seconds(render(engine, text, -10));
    const double fastest = seconds(render(engine, text, 10));
    EXPECT_GT(slowest, normal * 2);
    EXPECT_LT(fastest, normal / 2);
    EXPECT_NEAR(seconds(render(engine, text, 0)), normal, 0.01);
}

TEST(FestivalRate, EachStepIsTheSameFactor) {
    EXPECT_DOUBLE_EQ(FestivalEngine::speedForRate(0), 1.0);
    EXPECT_NEAR(FestivalEngine::speedForRate(-10), 1.0 / 3, 1e-12);
    // Ten equal steps of 3^0.1, about 1.116, multiply to 3 on either side of rate 0. The loop ends
    // at 9 because it also reads rate + 1.
    for (int rate = -10; rate < 10; ++rate)
        EXPECT_NEAR(FestivalEngine::speedForRate(rate + 1) / FestivalEngine::speedForRate(rate),
                    std::pow(3.0, 0.1), 1e-9);
}

// A sink that asks to stop at once gets one chunk of the first utterance;
// a long text without a sentence end is cut into utterances too.
TEST_F(FestivalVoice, ASinkAnsweringFalseStopsAfterTheFirstChunk) {
    std::string sentences;
    std::string runOn;
    for (int i = 0; i < 8; ++i) {
        sentences += "Stairway to Heaven by Led Zeppelin. ";
        runOn += "stairway to heaven and bohemian rhapsody and ";
    }
    for (const std::string& text : {sentences, runOn}) {
        // The full length is measured first, as the yardstick for the stopped rendering.
        const std::size_t whole = render(engine, text).size();
        std::size_t delivered = 0;
        int calls = 0;
        const HRESULT hr =
            engine.synthesize(kVoice, text, false, 0, [&](const std::int16_t*, std::size_t n) {
                delivered += n;
                ++calls;
                return false;
            });
        // Stopping at the sink's request counts as success, so a caller cannot tell it from a
        // complete rendering by the result.
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(calls, 1);
        // Both texts repeat one phrase eight times, so less than an eighth of the whole means that
        // the engine stopped within about the first phrase.
        EXPECT_LT(delivered, whole / 8) << text;
    }
}

// Each call has one wrong argument, so each code belongs to one cause. The short name slt is not
// accepted for the full id, and 11 and -11 are the first rates outside the range.
TEST_F(FestivalVoice, UnknownVoiceRateOutsideTheRangeAndNoSinkAreRefused) {
    const auto sink = [](const std::int16_t*, std::size_t) { return true; };
    EXPECT_EQ(engine.synthesize("slt", "x", false, 0, sink), SPERR_NOT_FOUND);
    EXPECT_EQ(engine.synthesize(kVoice, "x", false, 11, sink), E_INVALIDARG);
    EXPECT_EQ(engine.synthesize(kVoice, "x", false, -11, sink), E_INVALIDARG);
    EXPECT_EQ(engine.synthesize(kVoice, "x", false, 0, nullptr), E_POINTER);
}

// ---------------------------------------------------------------------------
// Starting Festival, each case in a fresh process

// What a process shows the rest of the program: signal handlers and locale.
struct ProcessState {
    std::vector<void*> handlers;
    std::string locale;

    static ProcessState now() {
        ProcessState state;
        for (const int signal : {SIGINT, SIGFPE, SIGPIPE, SIGCHLD, SIGSEGV, SIGTERM, SIGHUP}) {
            // With a null new action sigaction only reports the current one, so taking the
            // snapshot changes nothing.
            struct sigaction action {};
            sigaction(signal, nullptr, &action);
            state.handlers.push_back(reinterpret_cast<void*>(action.sa_handler));
        }
        // A null locale queries without setting. The answer is copied into a string because a
        // later setlocale call may overwrite the C library's buffer.
        state.locale = std::setlocale(LC_ALL, nullptr);
        return state;
    }
    bool operator==(const ProcessState&) const = default;
};

TEST(FestivalStartDeathTest, StartsQuietlyAndLeavesSignalsLocaleAndPathAlone) {
    // The threadsafe style runs the test binary anew for the child instead of only forking, so
    // Festival is not already started there by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (FestivalEngine().voices().empty())
        GTEST_SKIP() << "festvox-us-slt-hts is not installed";
    // Standard output and error are redirected at descriptor level, which also catches what C code
    // prints. The flush before it matters: text still buffered from the test runner would land in
    // the file and look like Festival's. The exit code names the first check that failed: 1 no
    // audio, 2 something printed, 3 signal handlers or locale changed, 4 PATH changed.
    EXPECT_EXIT(
        {
            std::setlocale(LC_ALL, "C.UTF-8"); // as Qt leaves it
            const ProcessState before = ProcessState::now();
            const std::string path = std::getenv("PATH");
            test::TempDir dir;
            const auto output = dir / "output.txt";
            std::fflush(stdout); // what the test runner printed before
            const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, STDOUT_FILENO);
            dup2(file, STDERR_FILENO);
            FestivalEngine engine;
            Samples samples = render(engine, "Hey Jude");
            std::fflush(stdout);
            std::fflush(stderr);
            const bool quiet = std::filesystem::file_size(output) == 0;
            std::_Exit(samples.empty()                            ? 1
                       : !quiet                                   ? 2
                       : !(ProcessState::now() == before)         ? 3
                       : std::string(std::getenv("PATH")) != path ? 4
                                                                  : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FestivalStartDeathTest, AVoiceThatFailsToLoadFailsEveryCallWithoutEndingTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both voice files exist, so the voice is listed, but the Scheme file has unbalanced
    // parentheses and cannot load. The second call checks that the failure lasts and that the
    // engine can still be called after it. Exit code 1 means not listed, 2 and 3 a wrong result
    // from the first or second call; 0 is reached only if the process survives both.
    EXPECT_EXIT(
        {
            test::TempDir dir;
            std::filesystem::create_directories(dir / "festvox");
            std::filesystem::create_directories(dir / "hts");
            std::ofstream(dir / "festvox" / "cmu_us_slt_arctic_hts.scm") << "(this is not (valid";
            std::ofstream(dir / "hts" / "cmu_us_slt_arctic_hts.htsvoice")
                << "[GLOBAL]\nSAMPLING_FREQUENCY:32000\n";
            FestivalEngine engine(dir.path());
            const bool listed = engine.voices().size() == 1;
            const HRESULT first = engine.synthesize(
                kVoice, "Hello", false, 0, [](const std::int16_t*, std::size_t) { return true; });
            const HRESULT second = engine.synthesize(
                kVoice, "Hello", false, 0, [](const std::int16_t*, std::size_t) { return true; });
            std::_Exit(!listed ? 1 : first != E_FAIL ? 2 : second != E_FAIL ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A voice whose files are absent is neither listed nor found, so the result is SPERR_NOT_FOUND
// rather than the E_FAIL of a voice that is present but broken.
TEST(FestivalMissingVoice, IsNotListedAndDoesNotRender) {
    FestivalEngine engine("/nonexistent/cmu_us_slt_arctic_hts");
    EXPECT_TRUE(engine.voices().empty());
    EXPECT_EQ(engine.synthesize(kVoice, "Hello", false, 0,
                                [](const std::int16_t*, std::size_t) { return true; }),
              SPERR_NOT_FOUND);
}

} // namespace
