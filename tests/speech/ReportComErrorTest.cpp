/*
 * Checks how failure codes become the text a user sees. One group hands an HRESULT to
 * ReportComError and reads what the recording message box was given; the other turns an errno and
 * a path into an HRESULT with hresultFromErrno, then looks up the text of that code with
 * systemMessageText. The voice sits on a tone engine, and nothing is rendered here.
 */
#include "RecordingMessageBox.h"
#include "WaveTestSupport.h"
#include "speech/SpeechEngine.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::test;

namespace {

class ReportComErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateVoice(voice, engineStore(std::make_shared<ToneEngine>())), S_OK);
        engine = std::make_unique<SpeechEngine>(voice, messages);
    }

    RecordingMessageBox messages;
    std::shared_ptr<SpVoice> voice;
    std::unique_ptr<SpeechEngine> engine;
};

TEST_F(ReportComErrorTest, SuccessShowsNothing) {
    EXPECT_TRUE(engine->ReportComError(S_OK));
    // S_FALSE differs from S_OK but is still a success code, so comparing with S_OK alone would
    // not be enough.
    EXPECT_TRUE(engine->ReportComError(S_FALSE));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReportComErrorTest, FailureShowsTheSignedCodeAndSystemText) {
    EXPECT_FALSE(engine->ReportComError(E_FAIL));
    ASSERT_EQ(messages.shown.size(), 1u);
    // E_FAIL is 0x80004005, shown as a signed 32-bit decimal: -2147467259.
    EXPECT_EQ(messages.shown[0].text, "COM Error -2147467259\nUnspecified error\r\n");
    EXPECT_EQ(messages.shown[0].style, MB_ICONWARNING);
}

TEST_F(ReportComErrorTest, CodeWithoutTextEndsAfterTheNumber) {
    EXPECT_FALSE(engine->ReportComError(SPERR_NOT_FOUND));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"COM Error -2147200966\n"});
}

struct ErrnoCase {
    int error;
    bool folderExists;
    HRESULT code;
    const char* text;
};

class FileErrorCodes : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(FileErrorCodes, MapToWin32CodesWithTheirTexts) {
    const ErrnoCase& c = GetParam();
    // Only the folder's presence separates the two ENOENT cases: with the folder there the code is
    // 0x80070002 (file not found), without it 0x80070003 (path not found).
    const std::filesystem::path path =
        c.folderExists ? std::filesystem::temp_directory_path() / "no-such-file.wav"
                       : std::filesystem::path("/no/such/folder/file.wav");
    const HRESULT code = hresultFromErrno(c.error, path);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(systemMessageText(code), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Errno, FileErrorCodes,
    ::testing::Values(
        ErrnoCase{ENOENT, false, -2147024893, "The system cannot find the path specified.\r\n"},
        ErrnoCase{ENOENT, true, -2147024894, "The system cannot find the file specified.\r\n"},
        ErrnoCase{EACCES, true, -2147024891, "Access is denied.\r\n"},
        ErrnoCase{ENOSPC, true, HRESULT_FROM_WIN32(112),
                  "There is not enough space on the disk.\r\n"},
        ErrnoCase{EROFS, true, HRESULT_FROM_WIN32(19), "The media is write protected.\r\n"},
        ErrnoCase{ENAMETOOLONG, true, HRESULT_FROM_WIN32(206),
                  "The filename or extension is too long.\r\n"},
        ErrnoCase{EIO, true, HRESULT_FROM_WIN32(29),
                  "The system cannot write to the specified device.\r\n"}));

} // namespace
