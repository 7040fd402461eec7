// How a prompt reaches its file: the bytes libsndfile makes of it, written
// front to back in one pass (a FUSE FAT driver corrupts a file written
// back at its start), and a bound on its length whatever the text asks for.
#include "SpeakToWaveFileTest.h"
#include "speech/AudioFormatTable.h"
#include "speech/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// A tone until the output refuses more, or ten minutes of it.
class EndlessToneEngine : public ToneEngine {
public:
    HRESULT synthesize(const std::string&, const std::string&, bool, int,
                       const AudioSink& sink) override {
        const std::vector<std::int16_t> block(1600, 4000);
        for (int i = 0; i < 6000; ++i)
            if (!sink(block.data(), block.size()))
                return S_OK;
        return S_OK;
    }
};

// A voice on `engine` whose output is in the format of list code `code`.
struct ToneVoice {
    explicit ToneVoice(std::shared_ptr<SynthesisEngine> engine, int code = 22) {
        EXPECT_EQ(CreateVoice(voice, engineStore(std::move(engine))), S_OK);
        StreamFormat format;
        EXPECT_EQ(FormatFromCode(code, format), S_OK);
        auto audio = std::make_shared<SpAudio>();
        EXPECT_EQ(audio->SetFormat(format), S_OK);
        EXPECT_EQ(voice->SetOutput(audio), S_OK);
        speech = std::make_unique<SpeechEngine>(voice, messages);
    }
    RecordingMessageBox messages;
    std::shared_ptr<SpVoice> voice;
    std::unique_ptr<SpeechEngine> speech;
};

// What libsndfile writes into a seekable file for the samples of `wave`, in
// its format: the header first, the samples, then the header again at the
// start with the final sizes.
std::string libsndfileFileOf(const std::filesystem::path& wave, const std::filesystem::path& copy) {
    SF_INFO info{};
    SNDFILE* in = sf_open(wave.c_str(), SFM_READ, &info);
    if (in == nullptr)
        return {};
    const sf_count_t frames = info.frames;
    std::vector<short> samples(static_cast<std::size_t>(frames * info.channels));
    sf_readf_short(in, samples.data(), frames);
    sf_close(in);
    SNDFILE* out = sf_open(copy.c_str(), SFM_WRITE, &info);
    if (out == nullptr)
        return {};
    sf_writef_short(out, samples.data(), frames);
    sf_close(out);
    return readFile(copy);
}

// Every format of the Format list gives the bytes libsndfile gives when it
// writes into a file it can seek in, as prompts were made before.
TEST(PromptFile, EveryFormatHasTheBytesLibsndfileWrites) {
    for (const auto& row : AudioFormatTable::rows()) {
        TempDir dir;
        ToneVoice tone(std::make_shared<ToneEngine>(), row.code);
        ASSERT_EQ(tone.speech->SpeakToWaveFile(dir / "Name.wav", "Name"), S_OK) << row.label;
        const std::string written = readFile(dir / "Name.wav");
        ASSERT_GT(written.size(), 44u) << row.label;
        const std::string expected = libsndfileFileOf(dir / "Name.wav", dir / "copy.wav");
        // Compared as a whole, reported by size: the bytes would flood the log.
        EXPECT_TRUE(written == expected)
            << row.label << ": " << written.size() << " bytes against " << expected.size();
    }
}

// Run by PromptFile.IsWrittenFrontToBackInOnePass under strace, in a
// process of its own.
TEST(PromptFileUnderTrace, RenderOnePrompt) {
    const char* folder = std::getenv("QUORVANE_TRACED_PROMPT_FOLDER");
    if (folder == nullptr)
        GTEST_SKIP() << "runs only inside PromptFile.IsWrittenFrontToBackInOnePass";
    ToneVoice tone(std::make_shared<ToneEngine>());
    EXPECT_EQ(tone.speech->SpeakToWaveFile(std::filesystem::path(folder) / "Name.wav", "Name"),
              S_OK);
}

// The system calls made on the prompt's temporary file, through any of
// its descriptors, as strace logged them.
std::vector<std::string> callsOnTemporaryFile(const std::filesystem::path& log) {
    const std::regex opened(
        R"(openat\(.*"(?:[^"]*/)?\.Name\.wav\.quorvane-[A-Za-z0-9]{6}\.tmp".*\) = (\d+)$)");
    const std::regex duplicated(R"((?:fcntl|dup2?|dup3)\((\d+),.*\) = (\d+)$)");
    const std::regex call(R"(^\d+ +([a-z0-9_]+)\((\d+)[,)].*$)");
    std::map<std::string, bool> ours; // descriptor -> whether it is the file's
    std::vector<std::string> calls;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, opened)) {
            ours[match[1]] = true;
        } else if (std::regex_search(line, match, duplicated) && ours[match[1]]) {
            ours[match[2]] = true;
        } else if (std::regex_search(line, match, call) && ours[match[2]]) {
            calls.push_back(match[1]);
            if (match[1] == "close")
                ours[match[2]] = false;
        }
    }
    return calls;
}

TEST(PromptFile, IsWrittenFrontToBackInOnePass) {
    if (std::system("strace -V > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
    TempDir dir;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command =
        // LeakSanitizer cannot work under ptrace; the sanitizer build's traced
        // child leaves leak checks to the test run itself.
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
        "QUORVANE_TRACED_PROMPT_FOLDER='" + dir.path().string() + "' strace -f -qq -o '" +
        (dir / "trace.log").string() +
        "' -e trace=openat,write,writev,pwrite64,pwritev,pwritev2,lseek,fcntl,dup,dup2,dup3,"
        "ftruncate,fallocate,close '" +
        self.string() + "' --gtest_filter=PromptFileUnderTrace.RenderOnePrompt > '" +
        (dir / "child.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir / "child.log");
    if (readFile(dir / "trace.log").find("openat(") == std::string::npos)
        GTEST_SKIP() << "strace cannot trace here: " << readFile(dir / "child.log");

    const std::vector<std::string> calls = callsOnTemporaryFile(dir / "trace.log");
    EXPECT_EQ(calls, (std::vector<std::string>{"write", "close"}))
        << readFile(dir / "trace.log");
    EXPECT_NEAR(readWave(dir / "Name.wav").seconds(), 0.5, 0.01);
}

// A name whose prompt would pass five minutes fails with a message that
// names it (its first 200 characters) and why; nothing is written for it,
// and an older prompt stays.
TEST(PromptFile, PastFiveMinutesFailsNamedAndWritesNothing) {
    TempDir dir;
    ToneVoice tone(std::make_shared<EndlessToneEngine>(), 4);
    const auto old = dir.write("Name.wav", "older prompt");
    const std::string name = std::string(199, 'x') + "\xC3\xA9" + "tail";

    EXPECT_EQ(tone.speech->SpeakToWaveFile(old, name), WaveFileWriter::kTooLong);

    ASSERT_EQ(tone.messages.shown.size(), 2u);
    EXPECT_EQ(tone.messages.shown[0].text,
              "The prompt for \"" + std::string(199, 'x') +
                  "\xC3\xA9\xE2\x80\xA6\" would be longer than 5 minutes; nothing was written "
                  "for it.\r\n");
    EXPECT_EQ(tone.messages.shown[0].style, MB_ICONWARNING);
    EXPECT_EQ(tone.messages.shown[1].text.rfind("Speak error for \"", 0), 0u);
    EXPECT_EQ(readFile(old), "older prompt");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"Name.wav"});
}

// A break asks for at most 10 s with every engine; espeak-ng reads breaks
// itself, so this is the voice a short name once made 392 MB with.
class BreakBomb : public SpeakToWaveFileTest {
protected:
    void SetUp() override {
        SpeakToWaveFileTest::SetUp();
        selectVoice(layerTestVoices().back());
        useFormat(39); // 48kHz 16 Bit Stereo: the largest files
        voice->SetRate(-10);
    }
    static std::string bomb(int breaks, const std::string& time) {
        std::string text = "a";
        for (int i = 0; i < breaks; ++i)
            text += "<break time=\"" + time + "\"/>a";
        return text;
    }
};

TEST_F(BreakBomb, EachBreakLastsAtMostTenSeconds) {
    const WaveFile wave = speak("bomb.wav", bomb(9, "99999999s"));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().front();
    EXPECT_GT(wave.seconds(), 90.0);
    EXPECT_LT(wave.seconds(), 110.0);
}

TEST_F(BreakBomb, APromptPastFiveMinutesIsNotWritten) {
    const std::string text = bomb(31, "10s");
    EXPECT_EQ(engine->SpeakToWaveFile(dir / "bomb.wav", text), WaveFileWriter::kTooLong);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[0].text.find("longer than 5 minutes"), std::string::npos);
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

} // namespace
