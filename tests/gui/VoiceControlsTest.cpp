/*
 * Drives the main window's voice, format, rate, volume and trim controls, and checks what reached
 * the voice by asking the voice itself rather than the widgets. Further tests send a sample text
 * through a rule file and either record it from the test sound server or save it as a WAV file
 * whose bytes are then examined. Tests set the answer for a file request before triggering the
 * action that asks, and read errors from the collected messages. HugeSampleTest adds rules that
 * blow a short sample up, to exercise the length bound, Stop and the time limit while timers keep
 * running.
 */
#include "gui/ComboVoiceList.h"
#include "PromptDlgTestSupport.h"
#include "SoundRecording.h"
#include "speech/AudioFormatTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// The voice token ComboVoiceList keeps as the item data of entry `index`;
// null when there is none.
std::shared_ptr<SpObjectToken> tokenAt(const QComboBox& combo, int index) {
    if (index < 0 || index >= combo.count())
        return nullptr;
    // For an entry without a token, QVariant::value returns a default-constructed pointer, which
    // is null.
    return combo.itemData(index).value<std::shared_ptr<SpObjectToken>>();
}

using VoiceControlsTest = PromptDlgTest;

// Reads the format from the voice's current output stream, so it shows what the voice really uses
// whatever the combo box displays. The result is -1 when the voice does not hand over its output.
int outputCode(SpVoice& voice) {
    std::shared_ptr<SpStreamFormat> output;
    if (voice.GetOutputStream(output) != S_OK)
        return -1;
    StreamFormat format;
    output->GetFormat(format);
    return CodeFromFormat(format);
}

TEST_F(VoiceControlsTest, ListsAndSlidersAreFilledFromTheVoice) {
    open();
    auto* formats = control<QComboBox>("comboFormat");
    // ASSERT, because the loop below reads 36 rows by index.
    ASSERT_EQ(formats->count(), 36);
    for (int row = 0; row < 36; ++row) {
        EXPECT_EQ(formats->itemText(row).toStdString(), AudioFormatTable::row(row).label);
        EXPECT_EQ(formats->itemData(row).toInt(), AudioFormatTable::row(row).code);
    }
    // The engine's own output is 22,050 Hz, 16-bit mono.
    EXPECT_EQ(formats->currentText(), "22kHz 16 Bit Mono");
    auto* voices = control<QComboBox>("comboVoice");
    ASSERT_GT(voices->count(), 0);
    EXPECT_EQ(voices->currentIndex(), 0);
    for (int i = 0; i < voices->count(); ++i) {
        EXPECT_NE(tokenAt(*voices, i), nullptr);
        EXPECT_FALSE(voices->itemText(i).contains('/')) << voices->itemText(i).toStdString();
    }
    auto* rate = control<QSlider>("sliderRate");
    auto* volume = control<QSlider>("sliderVolume");
    EXPECT_EQ(rate->minimum(), -10);
    EXPECT_EQ(rate->maximum(), 10);
    EXPECT_EQ(rate->value(), 0);
    EXPECT_EQ(volume->minimum(), 0);
    EXPECT_EQ(volume->maximum(), 100);
    EXPECT_EQ(volume->value(), 100);
    EXPECT_TRUE(messages.shown.empty());
    // After start-up the voice speaks into the audio output in the chosen format.
    EXPECT_EQ(outputCode(*dialog->voice()), 22);
}

TEST_F(VoiceControlsTest, ChosenFormatReachesTheVoicesOutput) {
    open();
    auto* formats = control<QComboBox>("comboFormat");
    // A row from inside the list, then the first and the last of the 36.
    for (int row : {31, 0, 35}) {
        formats->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it itself.
        emit formats->activated(row);
        EXPECT_EQ(outputCode(*dialog->voice()), AudioFormatTable::row(row).code);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VoiceControlsTest, ChosenVoiceIsSetAndChoosingItAgainChangesNothing) {
    open();
    auto* voices = control<QComboBox>("comboVoice");
    ASSERT_GT(voices->count(), 1);
    voices->setCurrentIndex(1);
    emit voices->activated(1);
    std::shared_ptr<SpObjectToken> inUse;
    ASSERT_EQ(dialog->voice()->GetVoice(inUse), S_OK);
    // Compares the pointers: the voice must hold the very token stored in the list, not merely one
    // like it.
    EXPECT_EQ(inUse, tokenAt(*voices, 1));
    emit voices->activated(1);
    std::shared_ptr<SpObjectToken> still;
    dialog->voice()->GetVoice(still);
    EXPECT_EQ(still, inUse);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VoiceControlsTest, SlidersSetRateAndVolumeAtEveryStep) {
    open();
    auto* rate = control<QSlider>("sliderRate");
    auto* volume = control<QSlider>("sliderVolume");
    long voiceRate = 0;
    std::uint16_t voiceVolume = 0;
    for (int step = 1; step <= 3; ++step) {
        // Moves the slider one step as an arrow key would, from 0 to 1, 2 and 3, and the voice
        // must have followed after each step.
        rate->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        dialog->voice()->GetRate(voiceRate);
        EXPECT_EQ(voiceRate, step);
    }
    volume->setValue(40);
    dialog->voice()->GetVolume(voiceVolume);
    EXPECT_EQ(voiceVolume, 40);
    rate->setValue(-10);
    dialog->voice()->GetRate(voiceRate);
    EXPECT_EQ(voiceRate, -10);
}

TEST_F(VoiceControlsTest, TrimAndLevelActsOnTheVoiceAtOnce) {
    open();
    auto* box = control<QCheckBox>("checkTrimAndLevel");
    EXPECT_FALSE(box->isChecked());
    // Asked of the voice right after each click with no event loop run between, so a delayed
    // change would fail.
    EXPECT_FALSE(dialog->voice()->GetTrimAndLevel());
    box->click();
    EXPECT_TRUE(dialog->voice()->GetTrimAndLevel());
    box->click();
    EXPECT_FALSE(dialog->voice()->GetTrimAndLevel());
}

// Largest absolute value among little-endian 16-bit samples, or 0 for no data. The bytes 18 FC
// make FC18, which is -1000, and count as 1000. Widening to int before abs matters for -32768,
// whose positive value does not fit 16 bits. An odd last byte is ignored.
int peakOf(const QByteArray& pcm) {
    int peak = 0;
    for (int i = 0; i + 1 < pcm.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(
            (static_cast<unsigned char>(pcm[i + 1]) << 8) | static_cast<unsigned char>(pcm[i]));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

TEST_F(VoiceControlsTest, SampleSpeaksTheRewrittenTextAndShowsItsAmpersands) {
    if (std::getenv("QUORVANE_TEST_SINK") == nullptr)
        GTEST_SKIP() << "no test sound server (QUORVANE_TEST_SINK unset)";
    work.write("rules/names.txt", "s/Hello/Goodbye/\n");
    open();
    files.choose(work / "rules" / "names.txt");
    dialog->OnBrowseRuleFile();
    control<QCheckBox>("checkRegexps")->setChecked(true);
    control<QPlainTextEdit>("editSample")->setPlainText("Hello & welcome");
    const QByteArray played = recordWhile([this] { dialog->OnSample(); });
    EXPECT_EQ(control<QLabel>("labelProcessed")->text(), "Goodbye & welcome");
    EXPECT_EQ(control<QPlainTextEdit>("editSample")->toPlainText(), "Hello & welcome");
    // 22050 bytes are half a second at 44100 bytes a second. Silence takes up bytes too, which is
    // why the peak is checked as well.
    EXPECT_GT(played.size(), 22050) << "less than half a second was played";
    EXPECT_GT(peakOf(played), 1000) << "the sample was silent";
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

// Reads the file unchanged in binary mode; one that cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins four bytes, lowest first: 80 3E 00 00 gives 3E80, which is 16000. Going through unsigned
// char keeps a byte such as 80 from being sign-extended and setting the higher bits. The caller
// makes sure that four bytes exist from this position on.
std::uint32_t littleEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Save As WAV needs no sound server: the sample, through the rules, in the
// chosen format, lands whole in the file the user named, and nothing else
// is left in its folder.
TEST_F(VoiceControlsTest, SaveAsWavWritesTheSampleThroughTheRulesInTheChosenFormat) {
    work.write("rules/names.txt", "s/Hello/Goodbye/\n");
    std::filesystem::create_directory(work / "out");
    // An older file is already in place, so the save has to replace it and not merely create one.
    work.write("out/sample.wav", "an older file");
    open();
    files.choose(work / "rules" / "names.txt");
    dialog->OnBrowseRuleFile();
    control<QCheckBox>("checkRegexps")->setChecked(true);
    auto* formats = control<QComboBox>("comboFormat");
    formats->setCurrentIndex(formats->findText("16kHz 16 Bit Mono"));
    emit formats->activated(formats->currentIndex());
    control<QPlainTextEdit>("editSample")->setPlainText("Hello & welcome");
    files.choose(work / "out" / "sample.wav");
    control<QPushButton>("buttonSaveWav")->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    // The first request was for the rule file and the second is for the WAV file, hence index 1
    // below.
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[1].filter, "WAV Files (*.wav)");
    EXPECT_EQ(files.requests[1].defaultSuffix, "wav");
    const std::string wave = fileBytes(work / "out" / "sample.wav");
    // The canonical WAV header takes 44 bytes, and 16000 samples of 2 bytes make 32000 bytes a
    // second, so 16000 bytes are half a second.
    ASSERT_GT(wave.size(), 44u + 16000u) << "less than half a second";
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 4), "WAVE");
    // The sample rate stands at offset 24 of a canonical WAV header.
    EXPECT_EQ(littleEndianAt(wave, 24), 16000u);
    EXPECT_EQ(control<QLabel>("labelStatus")->text().toStdString(),
              "Saved " + (work / "out" / "sample.wav").string());
    // A temporary file left behind by the save would show up in this list.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(work / "out"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"sample.wav"});

    // A folder that is not there: the box says why, and nothing is made.
    files.choose(work / "gone" / "sample.wav");
    control<QPushButton>("buttonSaveWav")->click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_NE(messages.texts().back().find("Speak error for \"Goodbye & welcome\""),
              std::string::npos)
        << messages.texts().back();
    EXPECT_FALSE(std::filesystem::exists(work / "gone"));
}

// A rule can make a text of any length from the sample. One longer than a
// pass speaks is refused at once, by Sample and Save As WAV alike, in the
// pass's words; one within the bound is spoken while the window's events go
// on, and Stop ends it without leaving a file.
class HugeSampleTest : public VoiceControlsTest {
protected:
    void SetUp() override {
        VoiceControlsTest::SetUp();
        // 72,000 and 60,000 bytes: past and within 65,536.
        work.write("rules.txt", "s/^HUGE$/\"alpha bravo \" x 6000/e\n"
                                "s/^LONG$/\"alpha bravo \" x 5000/e\n");
        std::filesystem::create_directory(work / "out");
    }

    void openWithRules() {
        open();
        files.choose(work / "rules.txt");
        dialog->OnBrowseRuleFile();
        control<QCheckBox>("checkRegexps")->setChecked(true);
    }

    // Saves the sample as out/long.wav, counting the window's timer ticks
    // meanwhile; `during` runs once the speaking is under way.
    int saveCountingTicks(const std::function<void()>& during) {
        files.choose(work / "out" / "long.wav");
        // Ticks arrive only while events are handled, so the count shows whether the window stayed
        // alive during the speaking.
        int ticks = 0;
        QTimer ticking;
        ticking.setInterval(10);
        QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
        ticking.start();
        QTimer::singleShot(300, during);
        // Returns only when the speaking is over, so the two timers above must already be running
        // and fire from the event loop inside this call.
        control<QPushButton>("buttonSaveWav")->click();
        return ticks;
    }
};

TEST_F(HugeSampleTest, ATextPastTheBoundIsRefusedAtOnceInThePasssWords) {
    openWithRules();
    control<QPlainTextEdit>("editSample")->setPlainText("HUGE");
    dialog->OnSample();
    control<QPushButton>("buttonSaveWav")->click();
    // One message from Sample and one from Save As WAV.
    ASSERT_EQ(messages.texts().size(), 2u);
    for (const std::string& said : messages.texts()) {
        EXPECT_EQ(said.rfind("Speak error for \"alpha bravo alpha bravo "), 0u) << said;
        EXPECT_NE(said.find("\"\r\nthe text after the rules, \"alpha bravo "), std::string::npos)
            << said;
        EXPECT_NE(said.find("\", is longer than 65536 bytes; not spoken"), std::string::npos);
        // The rewritten text has 72000 bytes, so a message that quoted it whole would be far over
        // this bound.
        EXPECT_LT(said.size(), 1000u) << "quoted by its beginning only";
    }
    // The single request is the one openWithRules made for the rule file.
    EXPECT_EQ(files.requests.size(), 1u) << "no file is asked for a text that is refused";
}

TEST_F(HugeSampleTest, StopEndsALongTextWhileTheWindowGoesOn) {
    openWithRules();
    control<QPlainTextEdit>("editSample")->setPlainText("LONG");
    bool stopShown = false;
    const int ticks = saveCountingTicks([&stopShown] {
        // The window shown during speaking is modal, so it is found as the active modal widget. A
        // failed ASSERT leaves only this function; stopShown then stays false and the check below
        // fails too.
        auto* speaking = QApplication::activeModalWidget();
        ASSERT_NE(speaking, nullptr);
        auto* stop = speaking->findChild<QPushButton*>("buttonStopSpeaking");
        ASSERT_NE(stop, nullptr);
        stopShown = stop->isVisible();
        stop->click();
    });
    EXPECT_TRUE(stopShown);
    // Stop comes after about 300 ms, which leaves room for some 30 ticks of 10 ms; asking for more
    // than 5 tolerates a slow machine.
    EXPECT_GT(ticks, 5) << "the window's timers stood still while it spoke";
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_TRUE(std::filesystem::is_empty(work / "out")) << "nothing is kept of a stopped text";
    EXPECT_EQ(control<QLabel>("labelStatus")->text(), "");
}

TEST_F(HugeSampleTest, ATextSpokenPastTheHangLimitIsStoppedAndSaid) {
    // Set before the window is opened, and far shorter than 60000 bytes of text take to speak.
    speakingLimit = std::chrono::milliseconds(500);
    openWithRules();
    control<QPlainTextEdit>("editSample")->setPlainText("LONG");
    // Nothing presses Stop here, so the speaking has to be ended by the limit.
    const int ticks = saveCountingTicks([] {});
    EXPECT_GT(ticks, 5);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("Speak error for \"alpha bravo "), 0u);
    EXPECT_NE(messages.texts()[0].find("took longer than "), std::string::npos)
        << messages.texts()[0];
    EXPECT_TRUE(std::filesystem::is_empty(work / "out"));
}

TEST_F(VoiceControlsTest, WithoutAudioOutputEveryFormatChangeIsRejected) {
    PromptServices noVoices = services();
    // A category that holds no voices leaves the voice list empty and the window without an audio
    // output.
    noVoices.voice.voicesCategory = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\NoSuchCategory";
    dialog = std::make_unique<CPromptDlg>(noVoices);
    dialog->OnInitDialog();
    EXPECT_EQ(control<QComboBox>("comboVoice")->count(), 0);
    EXPECT_EQ(dialog->audioOutput(), nullptr);
    // Start-up already tries to set a format, so one rejection is there before the user does
    // anything.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Format rejected\r\n"});
    // A choice by the user is rejected in the same way and adds the second message.
    emit control<QComboBox>("comboFormat")->activated(3);
    EXPECT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.shown.back().style, MB_OK);
}

} // namespace
