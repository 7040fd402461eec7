// Names from a drive are spoken with their markup interpreted; no markup may
// make an engine read a file, load a URI or start a program.
#include "SpeakToWaveFileTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace quorvane;
using namespace quorvane::test;

namespace {

constexpr const char* kMarker = "MARKER";

// A folder of files that hostile texts name, watched for anyone opening them:
//   notes.txt         readable text; espeak-ng hands a sound file it cannot
//                     read itself to sox through a shell
//   $(touch MARKER)   a name that runs a command once a shell reads it
//   q'                what espeak-ng opens for src='.../q' (it keeps the quote)
//   n                 short enough to reach through a voice variant's path
//   pipe              a FIFO: opening it to read blocks until a writer comes
// While watched, a writer keeps knocking on the FIFO, so a reader that opens
// it is let through (and seen) instead of hanging the test.
class BaitFolder {
public:
    BaitFolder() {
        // Short, because espeak-ng keeps at most 39 characters of a voice name.
        std::string pattern = "/tmp/qvXXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        for (const char* name : {"notes.txt", "$(touch MARKER)", "q'", "n"})
            std::ofstream(m_path / name) << "language en\nnot a sound\n";
        if (mkfifo((m_path / "pipe").c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
    }
    ~BaitFolder() {
        stopWatching();
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BaitFolder(const BaitFolder&) = delete;
    BaitFolder& operator=(const BaitFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    bool markerExists() const { return std::filesystem::exists(m_path / kMarker); }

    void watch() {
        m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(m_inotify, 0);
        ASSERT_GE(inotify_add_watch(m_inotify, m_path.c_str(), IN_OPEN | IN_ACCESS), 0);
        m_watching = true;
        m_fifoReaderSeen = false;
        m_knocker = std::thread([this] { knockOnFifo(); });
    }

    // Stops watching; the names of the files opened or read meanwhile.
    std::vector<std::string> stopWatching() {
        std::vector<std::string> names;
        if (!m_watching)
            return names;
        m_watching = false;
        m_knocker.join();
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = read(m_inotify, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names.push_back(event->len > 0 ? event->name : ".");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        close(m_inotify);
        if (m_fifoReaderSeen)
            names.push_back("pipe (opened to read)");
        return names;
    }

private:
    void knockOnFifo() {
        const std::string fifo = (m_path / "pipe").string();
        while (m_watching) {
            // Succeeds only while somebody has the FIFO open to read.
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_fifoReaderSeen = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::filesystem::path m_path;
    int m_inotify = -1;
    std::thread m_knocker;
    std::atomic<bool> m_watching{false};
    std::atomic<bool> m_fifoReaderSeen{false};
};

// A name carrying hostile markup, and a text that should sound the same:
// `{bait}` stands for the bait folder, `{up}` climbs from espeak-ng's voice
// variant folder on Debian to the root.
struct HostileCase {
    const char* name;
    const char* text;
    const char* soundsLike;
};

std::string withBait(std::string text, const std::filesystem::path& bait) {
    const std::pair<std::string, std::string> placeholders[] = {{"{bait}", bait.string()},
                                                                {"{up}", "../../../../../.."}};
    for (const auto& [placeholder, value] : placeholders)
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    return text;
}

// Speaks with the working folder in the bait folder, so that a command run
// from a name leaves its marker where the test looks.
class HostileMarkup
    : public SpeakToWaveFileTest,
      public ::testing::WithParamInterface<std::tuple<EngineVoiceName, HostileCase>> {
protected:
    void SetUp() override {
        SpeakToWaveFileTest::SetUp();
        selectVoice(std::get<0>(GetParam()));
        useFormat(22);
        m_workingFolder = std::filesystem::current_path();
        std::filesystem::current_path(bait.path());
    }
    void TearDown() override { std::filesystem::current_path(m_workingFolder); }

    BaitFolder bait;

private:
    std::filesystem::path m_workingFolder;
};

TEST_P(HostileMarkup, OpensNothingRunsNothingAndSpeaksTheRest) {
    const HostileCase& hostile = std::get<1>(GetParam());
    const std::string text = withBait(hostile.text, bait.path());
    bait.watch();
    const WaveFile wave = speak("hostile.wav", text);
    EXPECT_EQ(bait.stopWatching(), std::vector<std::string>{}) << text;
    EXPECT_FALSE(bait.markerExists()) << text;

    const WaveFile same = speak("same.wav", hostile.soundsLike);
    ASSERT_TRUE(wave.opened && same.opened) << text;
    EXPECT_GT(wave.rms(), 0.02) << text;
    EXPECT_NEAR(wave.seconds(), same.seconds(), 0.1 + 0.1 * same.seconds()) << text;
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

const HostileCase kHostileCases[] = {
    {"CommandInSoundFileName", R"x(<audio src="{bait}/$(touch MARKER)"/>Hello there)x",
     "Hello there"},
    {"ReadableFile", R"(<audio src="{bait}/notes.txt"/>Hello there)", "Hello there"},
    {"FileUri", R"(<audio src="file://{bait}/notes.txt"/>Hello there)", "Hello there"},
    {"HttpUri", R"(<audio src="http://127.0.0.1:9/notes.wav"/>Hello there)", "Hello there"},
    {"Fifo", R"(<audio src="{bait}/pipe"/>Hello there)", "Hello there"},
    {"UpperCase", R"(<AUDIO SRC="{bait}/notes.txt"/>Hello there)", "Hello there"},
    {"SingleQuotesAndOddSpacing", "<audio\n   src =  '{bait}/q'>Goodbye</audio >Hello there",
     "Goodbye Hello there"},
    {"FallbackTextInsideProsody",
     R"(<prosody rate="slow"><audio src="{bait}/pipe">Goodbye</audio> Hello there</prosody>)",
     R"(<prosody rate="slow">Goodbye Hello there</prosody>)"},
    {"RelativeToXmlBase", R"(<speak xml:base="{bait}"><audio src="notes.txt"/>Hello there</speak>)",
     "Hello there"},
    {"HiddenInAComment", R"x(<!-- x > <audio src="{bait}/$(touch MARKER)"/> -->Hello there)x",
     "Hello there"},
    {"HiddenInAnInstruction", R"(<?xml x > <audio src="{bait}/pipe"/> ?>Hello there)",
     "Hello there"},
    {"VoiceVariantPath", R"(<voice name="en+{up}{bait}/n">Hello there</voice>)", "Hello there"},
    {"LexiconUri", R"(<lexicon uri="file://{bait}/notes.txt"/>Hello there)", "Hello there"},
    // What is left still works: the fallback text, an entity, emphasis and a break.
    {"BesideWorkingMarkup",
     R"(<audio src="{bait}/notes.txt">Simon</audio> &#97;nd <emphasis>Garfunkel</emphasis> <break time="1s"/> live)",
     R"(Simon and <emphasis>Garfunkel</emphasis> <break time="1s"/> live)"},
};

INSTANTIATE_TEST_SUITE_P(Engines, HostileMarkup,
                         ::testing::Combine(::testing::ValuesIn(layerTestVoices()),
                                            ::testing::ValuesIn(kHostileCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The markup beside a refused tag is interpreted, not lost with it: the
// break still pauses.
class MarkupBesideRefusedTags : public SpeakToWaveFileTest,
                                public ::testing::WithParamInterface<EngineVoiceName> {};

TEST_P(MarkupBesideRefusedTags, BreakStillPauses) {
    selectVoice(GetParam());
    useFormat(22);
    const WaveFile plain = speak("plain.wav", "Simon and Garfunkel");
    const WaveFile paused =
        speak("paused.wav", R"(Simon <audio src="/nowhere"/>and <break time="1s"/>Garfunkel)");
    ASSERT_TRUE(plain.opened && paused.opened);
    // Festival speaks the two sides of a break as phrases of their own and
    // lengthens their ends a little; a lost break would show as no pause.
    EXPECT_NEAR(paused.seconds() - plain.seconds(), 1.0, 0.35);
}

INSTANTIATE_TEST_SUITE_P(Engines, MarkupBesideRefusedTags, ::testing::ValuesIn(layerTestVoices()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
