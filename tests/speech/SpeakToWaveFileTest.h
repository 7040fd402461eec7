#pragma once

#include "RecordingMessageBox.h"
#include "TempDir.h"
#include "WaveTestSupport.h"
#include "speech/SpeechEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quorvane::test {

// A voice on the installed engines whose output is the default audio output
// in `code`'s format, as the Format list leaves it.
class SpeakToWaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateVoice(voice), S_OK);
        engine = std::make_unique<SpeechEngine>(voice, messages);
    }

    void useFormat(int code) {
        StreamFormat format;
        ASSERT_EQ(FormatFromCode(code, format), S_OK);
        audio = std::make_shared<SpAudio>();
        ASSERT_EQ(audio->SetFormat(format), S_OK);
        ASSERT_EQ(voice->SetOutput(audio), S_OK);
    }

    WaveFile speak(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        engine->SpeakToWaveFile(path, text);
        return readWave(path);
    }

    // Selects `name`'s voice by its token, as the Voice list does.
    void selectVoice(const EngineVoiceName& name) {
        const auto token = voiceToken(voice->registry(), name);
        ASSERT_TRUE(token) << name.engine << " " << name.voiceId << " is not installed";
        ASSERT_EQ(voice->SetVoice(token), S_OK);
    }

    std::shared_ptr<SpStreamFormat> currentOutput() const {
        std::shared_ptr<SpStreamFormat> output;
        EXPECT_EQ(voice->GetOutputStream(output), S_OK);
        return output;
    }

    TempDir dir;
    RecordingMessageBox messages;
    std::shared_ptr<SpVoice> voice;
    std::shared_ptr<SpAudio> audio;
    std::unique_ptr<SpeechEngine> engine;
};

} // namespace quorvane::test
