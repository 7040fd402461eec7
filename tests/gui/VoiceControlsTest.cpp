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

#include <gtest/gtest.h>

#include <cstdlib>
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
    return combo.itemData(index).value<std::shared_ptr<SpObjectToken>>();
}

using VoiceControlsTest = PromptDlgTest;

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
    for (int row : {31, 0, 35}) {
        formats->setCurrentIndex(row);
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
    EXPECT_FALSE(dialog->voice()->GetTrimAndLevel());
    box->click();
    EXPECT_TRUE(dialog->voice()->GetTrimAndLevel());
    box->click();
    EXPECT_FALSE(dialog->voice()->GetTrimAndLevel());
}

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
    EXPECT_GT(played.size(), 22050) << "less than half a second was played";
    EXPECT_GT(peakOf(played), 1000) << "the sample was silent";
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[1].filter, "WAV Files (*.wav)");
    EXPECT_EQ(files.requests[1].defaultSuffix, "wav");
    const std::string wave = fileBytes(work / "out" / "sample.wav");
    ASSERT_GT(wave.size(), 44u + 16000u) << "less than half a second";
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 4), "WAVE");
    EXPECT_EQ(littleEndianAt(wave, 24), 16000u);
    EXPECT_EQ(control<QLabel>("labelStatus")->text().toStdString(),
              "Saved " + (work / "out" / "sample.wav").string());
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

TEST_F(VoiceControlsTest, WithoutAudioOutputEveryFormatChangeIsRejected) {
    PromptServices noVoices = services();
    noVoices.voice.voicesCategory = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\NoSuchCategory";
    dialog = std::make_unique<CPromptDlg>(noVoices);
    dialog->OnInitDialog();
    EXPECT_EQ(control<QComboBox>("comboVoice")->count(), 0);
    EXPECT_EQ(dialog->audioOutput(), nullptr);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Format rejected\r\n"});
    emit control<QComboBox>("comboFormat")->activated(3);
    EXPECT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.shown.back().style, MB_OK);
}

} // namespace
