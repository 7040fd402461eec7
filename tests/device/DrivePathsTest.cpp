/*
 * Checks how resolveOnDrive finds a path on a drive whose names may differ in letter case from the
 * ones asked for. Each test creates names in a temporary folder, which stands for the drive, and
 * resolve() gives the result relative to it. A step that finds nothing is no error.
 */
#include "device/DrivePaths.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

class ResolveOnDrive : public testing::Test {
protected:
    void folder(const std::string& relative) {
        std::filesystem::create_directories(drive / relative);
    }
    std::string resolve(const std::vector<std::string>& parts) {
        return resolveOnDrive(drive.path(), parts).lexically_relative(drive.path()).string();
    }
    test::TempDir drive;
};

TEST_F(ResolveOnDrive, ExactNamesStay) {
    folder("Profiles/Default");
    EXPECT_EQ(resolve({"Profiles", "Default"}), "Profiles/Default");
}

TEST_F(ResolveOnDrive, EachStepMatchesIgnoringCase) {
    drive.write("PROFILES/PROFILES.INI", "");
    EXPECT_EQ(resolve({"Profiles", "Profiles.ini"}), "PROFILES/PROFILES.INI");
}

TEST_F(ResolveOnDrive, ExactNameWinsOverCaseVariant) {
    // Both folders can exist only where the file system tells case apart.
    folder("tts");
    folder("TTS");
    EXPECT_EQ(resolve({"TTS"}), "TTS");
}

TEST_F(ResolveOnDrive, AmongCaseVariantsTheFirstInByteOrderWins) {
    // Upper-case T is byte 0x54 and lower-case t is 0x74, so Tts sorts before tTs although it is
    // made second.
    folder("tTs");
    folder("Tts");
    EXPECT_EQ(resolve({"TTS"}), "Tts");
}

TEST_F(ResolveOnDrive, KeepsWrittenNamesFromTheFirstMissingStep) {
    folder("profiles");
    EXPECT_EQ(resolve({"Profiles", "Profiles.ini"}), "profiles/Profiles.ini");
    EXPECT_EQ(resolve({"Missing", "Profiles"}), "Missing/Profiles");
}

TEST_F(ResolveOnDrive, OnlyLetterCaseIsIgnored) {
    folder("Default ");
    folder("Def");
    EXPECT_EQ(resolve({"default"}), "default");
    EXPECT_EQ(resolve({"default "}), "Default ");
}

TEST_F(ResolveOnDrive, EmptyPartsAreLeftOut) {
    folder("Profiles");
    EXPECT_EQ(resolve({"Profiles", ""}), "Profiles");
}

} // namespace
