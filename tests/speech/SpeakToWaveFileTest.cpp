/*
 * Renders short texts to wave files in a temporary folder and judges the result by what is left
 * behind: the file's format, length and level, the messages shown, and the names in the folder.
 * The first part speaks with installed engines, choosing voice and format before speaking and
 * comparing renderings with each other, since exact samples are not known. The later part mostly
 * uses a tone engine, whose length and level are known in advance, to check failures, conversion
 * and file names. Failure tests also check that an older prompt, the voice's output or the folder
 * is left as it was.
 */
#include "SpeakToWaveFileTest.h"
#include "speech/AudioFormatTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <tuple>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// -2147024893 is 0x80070003, the Win32 error 3 wrapped in an HRESULT and printed signed.
constexpr const char* kPathNotFoundWarning =
    "COM Error -2147024893\nThe system cannot find the path specified.\r\n";

// Every row of the Format list with flite's default voice, Festival's and
// espeak-ng's: the engines render at 16, 32 and 22.05 kHz, so each takes its
// own conversions.
class EveryFormat : public SpeakToWaveFileTest,
                    public ::testing::WithParamInterface<std::tuple<EngineVoiceName, int>> {};

TEST_P(EveryFormat, FileCarriesTheRowsFormatAndAudibleSpeech) {
    const auto& [name, code] = GetParam();
    selectVoice(name);
    useFormat(code);
    const WaveFile wave = speak("Hello.wav", "Hello world");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    expectFormatOfCode(wave, code);
    EXPECT_GT(wave.rms(), 0.02);
    // The bounds are loose because the voices differ in pace, yet they catch a missing rate
    // conversion: 16 kHz samples labelled as 48 kHz would last a third of their time.
    EXPECT_GT(wave.seconds(), 0.4);
    EXPECT_LT(wave.seconds(), 2.5);
    // The exact listing also proves that no temporary file stays beside the prompt.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"Hello.wav"});
}

// Range leaves out its end, hence the + 1 to include the last code. The name generator joins voice
// name and code, so each combination gets a test name of its own.
INSTANTIATE_TEST_SUITE_P(AllRows, EveryFormat,
                         ::testing::Combine(::testing::Values(layerTestVoices().front(),
                                                              kFestivalSlt,
                                                              layerTestVoices().back()),
                                            ::testing::Range(AudioFormatTable::kFirstCode,
                                                             AudioFormatTable::kLastCode + 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "Code" +
                                    std::to_string(std::get<1>(info.param));
                         });

// No useFormat call comes first, so the voice still has the output CreateVoice gave it.
TEST_F(SpeakToWaveFileTest, BeforeAnyChoiceTheFileHasTheEnginesOwnFormat) {
    const WaveFile wave = speak("Plain.wav", "Hello");
    ASSERT_TRUE(wave.opened);
    EXPECT_EQ(wave.sampleRate, 22050);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.subtype, SF_FORMAT_PCM_16);
}

// What the layer promises whichever engine the voice belongs to.
class EachVoice : public SpeakToWaveFileTest,
                  public ::testing::WithParamInterface<EngineVoiceName> {
protected:
    // The base SetUp must run first: it creates the voice that selectVoice and useFormat work on.
    void SetUp() override {
        SpeakToWaveFileTest::SetUp();
        selectVoice(GetParam());
        useFormat(22);
    }
};

TEST_P(EachVoice, BreakPausesForItsTimeAndIsNotSpoken) {
    const WaveFile plain = speak("plain.wav", "Good morning everybody");
    const WaveFile paused = speak("paused.wav", "Good morning <break time=\"1s\"/> everybody");
    ASSERT_TRUE(plain.opened && paused.opened);
    // Subtracting the plain rendering cancels the time of the words, leaving the pause. The
    // tolerance of 0.25 s allows for phrasing that changes around a break; a tag read aloud or
    // ignored would fall outside it.
    EXPECT_NEAR(paused.seconds() - plain.seconds(), 1.0, 0.25);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(EachVoice, TagsCommentsAndEntitiesAreInterpretedNotSpoken) {
    const double plain = speak("plain.wav", "Simon and Garfunkel").seconds();
    // Each variant must reduce to the plain sentence. In the last one, &#97; is 'a' in decimal and
    // &#x6E; is 'n' in hexadecimal, so the middle word becomes "and".
    for (const std::string text :
         {"<speak>Simon <!-- a note --> and Garfunkel</speak>",
          "<?xml version=\"1.0\"?>Simon and Garfunkel", "Simon &#97;&#x6E;d Garfunkel"}) {
        const WaveFile wave = speak("markup.wav", text);
        ASSERT_TRUE(wave.opened) << text;
        EXPECT_NEAR(wave.seconds(), plain, 0.1) << text;
    }
    // An entity speaks as its character: "&amp;" as a bare '&' does.
    EXPECT_NEAR(speak("entity.wav", "Simon &amp; Garfunkel").seconds(),
                speak("bare.wav", "Simon & Garfunkel").seconds(), 0.02);
    EXPECT_TRUE(messages.shown.empty());
}

// None of these texts holds valid markup, so the odd characters must be voiced, not dropped. Each
// rendering has to last at least 0.1 s longer than the two words alone, which shows that something
// more was said.
TEST_P(EachVoice, StrayAmpersandsAndAnglesAreSpoken) {
    const WaveFile word = speak("rock.wav", "Rock Roll");
    for (const std::string text : {"Rock & Roll", "Rock &Roll", "Rock < Roll", "<Rock> Roll",
                                   "Rock <b Roll", "Rock &nbsp; Roll"}) {
        const WaveFile wave = speak("stray.wav", text);
        ASSERT_TRUE(wave.opened) << text;
        EXPECT_GT(wave.rms(), 0.02) << text;
        EXPECT_GE(wave.seconds(), word.seconds() + 0.1) << text;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_P(EachVoice, RateChangesTheDuration) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    ASSERT_EQ(voice->SetRate(-10), S_OK);
    const WaveFile slow = speak("slow.wav", text);
    ASSERT_EQ(voice->SetRate(0), S_OK);
    const WaveFile normal = speak("normal.wav", text);
    ASSERT_EQ(voice->SetRate(10), S_OK);
    const WaveFile fast = speak("fast.wav", text);
    // A factor of 1.5 each way is far below what the ends of the range are expected to give, so
    // the test holds for engines with different rate curves.
    EXPECT_GT(slow.seconds(), normal.seconds() * 1.5);
    EXPECT_LT(fast.seconds(), normal.seconds() / 1.5);
    // Beyond the range is the range's end.
    ASSERT_EQ(voice->SetRate(25), S_OK);
    // 25 is accepted and acts as 10, so the length must match the fast rendering within 5 percent.
    EXPECT_NEAR(speak("fastest.wav", text).seconds(), fast.seconds(), fast.seconds() * 0.05);
}

TEST_P(EachVoice, VolumeScalesTheLevel) {
    const WaveFile full = speak("full.wav", "Hello world");
    ASSERT_EQ(voice->SetVolume(50), S_OK);
    const WaveFile half = speak("half.wav", "Hello world");
    ASSERT_EQ(voice->SetVolume(0), S_OK);
    const WaveFile silent = speak("silent.wav", "Hello world");
    // RMS grows in proportion to amplitude, so volume 50 must halve it. Volume 0 still has to give
    // a file, with a level of at most a few 16-bit steps (one step is about 0.00003).
    EXPECT_NEAR(half.rms() / full.rms(), 0.5, 0.05);
    EXPECT_LT(silent.rms(), 1e-4);
    // Unlike the rate, a volume beyond the range is refused, not limited.
    EXPECT_EQ(voice->SetVolume(101), E_INVALIDARG);
}

INSTANTIATE_TEST_SUITE_P(Engines, EachVoice, ::testing::ValuesIn(layerTestVoices()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeakToWaveFileTest, MissingFolderWarnsOnceLeavesNothingAndKeepsTheOutput) {
    useFormat(22);
    // Kept to compare by pointer at the end: the voice must have the very same output object after
    // the failure.
    const auto before = currentOutput();
    EXPECT_EQ(engine->SpeakToWaveFile(dir / "missing" / "Name.wav", "Name"),
              HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));

    // A failure shows two boxes in a fixed order: first the cause as a warning, then a plain one
    // naming the prompt.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, kPathNotFoundWarning);
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    EXPECT_EQ(messages.shown[1].text, "Speak error for \"Name\"\r\n");
    EXPECT_EQ(messages.shown[1].style, MB_OK);
    EXPECT_TRUE(filesIn(dir.path()).empty());
    EXPECT_EQ(currentOutput(), before);
}

// An output whose format the file stream refuses: the binding fails after
// the temporary file was made, and an older prompt must survive.
class UnsupportedOutput : public SpStreamFormat {
public:
    // Hands out the engine's format with only the sample size changed to 24 bits, and reports
    // success, so the refusal comes later, when the file is bound to that format.
    HRESULT GetFormat(StreamFormat& format) override {
        WaveFormatEx wave = engineWaveFormat();
        wave.wBitsPerSample = 24;
        format.assign(SPDFID_WaveFormatEx, &wave);
        return S_OK;
    }
};

TEST_F(SpeakToWaveFileTest, FailedBindingKeepsAnOlderFileUntouched) {
    const auto old = dir.write("Name.wav", "older prompt");
    auto output = std::make_shared<UnsupportedOutput>();
    voice->SetOutput(output);

    engine->SpeakToWaveFile(old, "Name");

    // -2147024809 is 0x80070057, E_INVALIDARG.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"COM Error -2147024809\nThe parameter is incorrect.\r\n",
                                        "Speak error for \"Name\"\r\n"}));
    EXPECT_EQ(readFile(old), "older prompt");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"Name.wav"});
    EXPECT_EQ(currentOutput(), output);
}

// An output that gives no format.
class FormatlessOutput : public SpStreamFormat {
public:
    // Fails one step earlier than UnsupportedOutput: there is no format to bind a file with.
    HRESULT GetFormat(StreamFormat&) override { return E_FAIL; }
};

TEST_F(SpeakToWaveFileTest, OutputWithoutFormatIsReportedOnce) {
    const auto old = dir.write("Name.wav", "older prompt");
    voice->SetOutput(std::make_shared<FormatlessOutput>());
    engine->SpeakToWaveFile(old, "Name");
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"COM Error -2147467259\nUnspecified error\r\n",
                                        "Speak error for \"Name\"\r\n"}));
    EXPECT_EQ(readFile(old), "older prompt");
}

TEST_F(SpeakToWaveFileTest, SuccessReplacesAnOlderFile) {
    useFormat(22);
    const auto old = dir.write("Name.wav", "older prompt");
    EXPECT_EQ(engine->SpeakToWaveFile(old, "Name"), S_OK);
    const WaveFile wave = readWave(old);
    ASSERT_TRUE(wave.opened);
    EXPECT_GT(wave.rms(), 0.02);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"Name.wav"});
}

TEST_F(SpeakToWaveFileTest, RenameOntoAFolderFailsAndCleansUp) {
    useFormat(22);
    // The target is a folder that is not empty, so a rename cannot replace it, and the failure
    // comes only at the last step, after rendering.
    std::filesystem::create_directories(dir / "Taken.wav" / "inside");
    engine->SpeakToWaveFile(dir / "Taken.wav", "Taken");
    ASSERT_EQ(messages.shown.size(), 2u);
    // Only the start of the number is compared, which leaves the exact error open: Win32 codes
    // count up from -2147024896 (0x80070000), so those from 0 to 896 begin this way.
    EXPECT_EQ(messages.shown[0].text.rfind("COM Error -2147024", 0), 0u) << messages.shown[0].text;
    EXPECT_EQ(messages.shown[1].text, "Speak error for \"Taken\"\r\n");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"Taken.wav"});
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Taken.wav" / "inside"));
}

// The tone engine is told to return E_FAIL, so the failure comes from rendering itself; its code
// must reach the caller unchanged, and the older prompt must survive.
TEST(SpeakToWaveFileEngineFailure, FailedRenderingLeavesTheOlderFileAndNoTemporary) {
    TempDir dir;
    RecordingMessageBox messages;
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice, engineStore(std::make_shared<ToneEngine>(E_FAIL))), S_OK);
    SpeechEngine engine(voice, messages);
    const auto old = dir.write("Name.wav", "older prompt");

    EXPECT_EQ(engine.SpeakToWaveFile(old, "Name"), E_FAIL);

    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"COM Error -2147467259\nUnspecified error\r\n",
                                        "Speak error for \"Name\"\r\n"}));
    EXPECT_EQ(readFile(old), "older prompt");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"Name.wav"});
}

TEST(SpeakToWaveFileEngineFailure, EngineAudioAtItsOwnRateIsConverted) {
    TempDir dir;
    RecordingMessageBox messages;
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice, engineStore(std::make_shared<ToneEngine>())), S_OK);
    SpeechEngine engine(voice, messages);
    engine.SpeakToWaveFile(dir / "Tone.wav", "anything");
    const WaveFile wave = readWave(dir / "Tone.wav");
    EXPECT_EQ(wave.sampleRate, 22050);
    EXPECT_NEAR(wave.seconds(), 0.5, 0.01); // five blocks of 0.1 s at 16 kHz
    // A sine's RMS is its peak divided by the square root of 2: 8000 / 32768 is about 0.244, which
    // gives about 0.173.
    EXPECT_NEAR(wave.rms(), 8000.0 / 32768 / std::sqrt(2.0), 0.01);
}

struct OddText {
    const char* name;
    // A std::string, not a C string, because one case holds a NUL in the middle.
    std::string text;
    bool audible;
};

class OddTexts : public SpeakToWaveFileTest, public ::testing::WithParamInterface<OddText> {};

TEST_P(OddTexts, GiveAValidFileWithoutErrors) {
    useFormat(6);
    const WaveFile wave = speak("odd.wav", GetParam().text);
    ASSERT_TRUE(wave.opened);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().front();
    EXPECT_EQ(wave.sampleRate, 8000);
    if (GetParam().audible) {
        EXPECT_GT(wave.rms(), 0.02);
    } else {
        EXPECT_LT(wave.seconds(), 0.5);
    }
    // The length picks out the ThreeThousandCharacters case; the other texts are far shorter.
    if (GetParam().text.size() == 3000) {
        // All of it, not a first part (a prompt past five minutes fails
        // instead: PromptFileTest).
        EXPECT_GT(wave.seconds(), 80.0);
    }
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"odd.wav"});
}

// Must be exactly 3000 bytes, since the test recognizes the case by that size: 1000 times the
// three bytes of "la ".
std::string longText() {
    std::string text;
    while (text.size() < 3000)
        text += "la ";
    return text.substr(0, 3000);
}

// The lengths passed to std::string matter: without the 11, the text with a NUL would end after
// "Hello". InvalidUtf8 mixes a lone lead byte, two bytes that never occur in UTF-8 and a sequence
// cut off at the end.
INSTANTIATE_TEST_SUITE_P(
    BadInput, OddTexts,
    ::testing::Values(OddText{"Empty", "", false},
                      OddText{"MarkupOnly", "<break time=\"100ms\"/>", false},
                      OddText{"InvalidUtf8", "Caf\xE9 \xFF\xFE na\xC3", true},
                      OddText{"ControlCharacters", std::string("Hel\x01lo\x07 wor\x1bld\x7f", 16),
                              true},
                      OddText{"EmbeddedNul", std::string("Hello\0world", 11), true},
                      OddText{"ThreeThousandCharacters", longText(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The tone engine, counting its renderings.
class CountingToneEngine : public ToneEngine {
public:
    HRESULT synthesize(const std::string& voice, const std::string& text, bool xml, int rate,
                       const AudioSink& sink) override {
        // Counted before the tone is made, so a rendering that is refused or fails counts too.
        ++renderings;
        return ToneEngine::synthesize(voice, text, xml, rate, sink);
    }
    std::atomic<int> renderings = 0;
};

// A voice on the tone engine: quick, and it tells whether anything was rendered.
class ToneVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateVoice(voice, engineStore(tone)), S_OK);
        engine = std::make_unique<SpeechEngine>(voice, messages);
    }

    // Asked of the test folder itself, because the limit on a name belongs to its file system.
    std::size_t nameMax() const {
        return static_cast<std::size_t>(::pathconf(dir.path().c_str(), _PC_NAME_MAX));
    }

    TempDir dir;
    RecordingMessageBox messages;
    // Shared with the engine store, so a test can read the count of the engine the voice really
    // uses. It is made with the fixture, before SetUp passes it on.
    std::shared_ptr<CountingToneEngine> tone = std::make_shared<CountingToneEngine>();
    std::shared_ptr<SpVoice> voice;
    std::unique_ptr<SpeechEngine> engine;
};

constexpr HRESULT kNameTooLong = HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);

struct LongName {
    const char* name;
    std::size_t extraBytes; // past the folder's limit
};

class TooLongName : public ToneVoiceTest, public ::testing::WithParamInterface<LongName> {};

// Reported as a failed binding is, before any rendering: nothing is
// rendered, nothing is created, however long the name.
TEST_P(TooLongName, IsReportedBeforeRendering) {
    // The 4 is the length of ".wav". With a limit of 255 and one extra byte, the text has 252
    // bytes and the file name 256.
    const std::string text(nameMax() - 4 + GetParam().extraBytes, 'n');
    EXPECT_EQ(engine->SpeakToWaveFile(dir / (text + ".wav"), text), kNameTooLong);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"COM Error " + std::to_string(kNameTooLong) +
                                            "\nThe filename or extension is too long.\r\n",
                                        // The box quotes only the name's beginning.
                                        "Speak error for \"" + text.substr(0, 200) +
                                            "\xE2\x80\xA6\"\r\n"}));
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
    EXPECT_EQ(tone->renderings, 0);
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

// 10 << 20 is 10485760 bytes, far past any file name, so the report has to stay short however long
// the name is.
INSTANTIATE_TEST_SUITE_P(Names, TooLongName,
                         ::testing::Values(LongName{"OneByteOver", 1},
                                           LongName{"TenMegabytes", 10 << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// Its temporary name is longer than the file system allows; the prompt must
// be made all the same.
TEST_F(ToneVoiceTest, NameAtTheFileSystemsLimitIsMade) {
    // With a limit of 255, this is 251 letters and ".wav": the longest name allowed, with no room
    // for anything a temporary name would add.
    const std::string name = std::string(nameMax() - 4, 'n') + ".wav";
    EXPECT_EQ(engine->SpeakToWaveFile(dir / name, "Name"), S_OK);
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().front();
    EXPECT_NEAR(readWave(dir / name).seconds(), 0.5, 0.01);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{name});
}

// A link planted at a prompt's name must not make the rendering write
// through it into another file.
TEST_F(ToneVoiceTest, LinkAtThePromptsNameIsReplacedAndItsTargetUntouched) {
    const auto victim = dir.write("elsewhere/victim", "precious");
    std::filesystem::create_symlink(victim, dir / "Name.wav");
    EXPECT_EQ(engine->SpeakToWaveFile(dir / "Name.wav", "Name"), S_OK);
    // The prompt must be a regular file in the link's place; writing through the link would leave
    // the link there and change the victim.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "Name.wav"));
    EXPECT_NEAR(readWave(dir / "Name.wav").seconds(), 0.5, 0.01);
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
