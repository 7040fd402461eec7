/*
 * Checks where volume labels come from: the decoding of udev's escaped values, the probing of file
 * system images made by the real tools, and the chain that asks one source after another. A result
 * of nullopt means that no label is known, and the chain moves on to its next source only then.
 * The last test joins the system's label sources with DeviceLocator over a table of image files.
 * Tests that need mkfs tools are skipped where these are not installed.
 */
#include "device/BlkidLabelSource.h"
#include "device/DeviceLocator.h"
#include "device/LabelSourceChain.h"
#include "device/UdevLabelSource.h"

#include "RecordingMessageBox.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace quorvane;

namespace {

using Label = std::optional<std::string>;

TEST(DecodeUdevValue, TurnsHexEscapesIntoBytes) {
    EXPECT_EQ(decodeUdevValue("DUZOVI"), "DUZOVI");
    EXPECT_EQ(decodeUdevValue("MY\\x20DRIVE\\x20"), "MY DRIVE ");
    EXPECT_EQ(decodeUdevValue("a\\x5cb\\x2F"), "a\\b/");
    EXPECT_EQ(decodeUdevValue("Caf\\xc3\\xa9"), "Caf\xC3\xA9");
    // An escape needs two hex digits; one that is cut short or malformed stays in the text as it
    // is.
    EXPECT_EQ(decodeUdevValue("end\\x2"), "end\\x2");
    EXPECT_EQ(decodeUdevValue("\\xzz\\"), "\\xzz\\");
}

TEST(UdevLabelSource, SourcesThatAreNoBlockDeviceHaveNoLabel) {
    test::TempDir dir;
    // This file exists and can be read, but it is a regular file, which is not enough for this
    // source.
    const auto file = dir.write("image", std::string(4096, '\0'));
    UdevLabelSource udev;
    for (const std::string& source :
         std::vector<std::string>{"tmpfs", "server:/share", "/nonexistent/dev", file.string()})
        EXPECT_EQ(udev.label(MountEntry{"/mnt", source, "ext4", "/"}), std::nullopt) << source;
}

// Gives a fixed answer and counts the questions in a variable of the caller, which has to outlive
// it. The chain owns the source and is gone before the test reads the count.
class ScriptedSource : public VolumeLabelSource {
public:
    explicit ScriptedSource(Label answer, int& calls)
        : m_answer(std::move(answer)), m_calls(calls) {}
    std::optional<std::string> label(const MountEntry&) override {
        ++m_calls;
        return m_answer;
    }

private:
    Label m_answer;
    int& m_calls;
};

Label askChain(Label first, Label second, int& firstCalls, int& secondCalls) {
    std::vector<std::unique_ptr<VolumeLabelSource>> sources;
    sources.push_back(std::make_unique<ScriptedSource>(std::move(first), firstCalls));
    sources.push_back(std::make_unique<ScriptedSource>(std::move(second), secondCalls));
    return LabelSourceChain(std::move(sources)).label(MountEntry{});
}

TEST(LabelSourceChain, FirstSourceThatKnowsAnswers) {
    int firstCalls = 0, secondCalls = 0;
    EXPECT_EQ(askChain("UDEV", "PROBE", firstCalls, secondCalls), "UDEV");
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(askChain(std::nullopt, "PROBE", firstCalls, secondCalls), "PROBE");
    EXPECT_EQ(askChain(std::nullopt, std::nullopt, firstCalls, secondCalls), std::nullopt);
    // Three questions reached the first source; the second was asked only in the two rounds where
    // the first gave nullopt.
    EXPECT_EQ(firstCalls, 3);
    EXPECT_EQ(secondCalls, 2);
}

// Filesystem images made by the real tools.
struct ImageCase {
    const char* name;
    const char* tool;    // must be installed
    std::string command; // makes "img" in the current folder
    Label label;
};

bool toolInstalled(const std::string& tool) {
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/"})
        if (access((folder + tool).c_str(), X_OK) == 0)
            return true;
    return false;
}

class FilesystemImages : public testing::TestWithParam<ImageCase> {
protected:
    // Returns an empty path when the tool is missing, because GTEST_SKIP returns without a value
    // and so cannot be used in this function. A command that fails marks the test as failed, but
    // the path is still returned.
    std::filesystem::path makeImage() {
        const ImageCase& c = GetParam();
        if (!toolInstalled(c.tool))
            return {};
        // The commands name img without a folder, so the shell has to change into the temporary
        // folder first.
        const std::string command =
            "cd '" + dir.path().string() + "' && " + c.command + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            ADD_FAILURE() << "failed: " << command;
        return dir / "img";
    }
    test::TempDir dir;
};

TEST_P(FilesystemImages, ProbeReadsLabel) {
    const auto image = makeImage();
    if (image.empty())
        GTEST_SKIP() << GetParam().tool << " is not installed";
    EXPECT_EQ(BlkidLabelSource::probeLabel(image), GetParam().label);
    BlkidLabelSource blkid;
    EXPECT_EQ(blkid.label(MountEntry{"/mnt", image.string(), "", "/"}), GetParam().label);
}

// Labels that differ only in case must come back as written, and an image without a label gives
// nullopt, not an empty string. The vfat size counts blocks of 1024 bytes, so 2048 is 2 MiB.
INSTANTIATE_TEST_SUITE_P(
    Images, FilesystemImages,
    testing::Values(
        ImageCase{"vfat", "mkfs.vfat", "mkfs.vfat -n DUZOVI -C img 2048", "DUZOVI"},
        ImageCase{"vfat_lower_case", "mkfs.vfat", "mkfs.vfat -n duzovi -C img 2048", "duzovi"},
        ImageCase{"vfat_no_label", "mkfs.vfat", "mkfs.vfat -C img 2048", std::nullopt},
        ImageCase{"ext4", "mkfs.ext4", "mkfs.ext4 -q -L DUZOVI img 4M", "DUZOVI"},
        ImageCase{"ext4_lower_case", "mkfs.ext4", "mkfs.ext4 -q -L duzovi img 4M", "duzovi"},
        // libblkid trims the label; ext4 keeps the blank, and so must we.
        ImageCase{"ext4_trailing_blank", "mkfs.ext4", "mkfs.ext4 -q -L 'DUZOVI ' img 4M",
                  "DUZOVI "},
        ImageCase{"ext4_no_label", "mkfs.ext4", "mkfs.ext4 -q img 4M", std::nullopt},
        ImageCase{"no_filesystem", "truncate", "truncate -s 1M img", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlkidLabelSource, WhatIsNoDeviceOrImageHasNoLabel) {
    test::TempDir dir;
    const auto fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(BlkidLabelSource::probeLabel(fifo), std::nullopt); // would block if opened
    EXPECT_EQ(BlkidLabelSource::probeLabel(dir.path()), std::nullopt);
    EXPECT_EQ(BlkidLabelSource::probeLabel(dir / "missing"), std::nullopt);
    BlkidLabelSource blkid;
    EXPECT_EQ(blkid.label(MountEntry{"/proc", "proc", "proc", "/"}), std::nullopt);
}

// The scan with the program's own label sources, over a mount table whose
// sources are image files.
TEST(SystemLabelSource, ScanFindsImageLabelledDuzovi) {
    if (!toolInstalled("mkfs.vfat") || !toolInstalled("mkfs.ext4"))
        GTEST_SKIP() << "mkfs.vfat and mkfs.ext4 are needed";
    test::TempDir dir;
    const std::string cd = "cd '" + dir.path().string() + "' && ";
    // This volume comes first in the table, so the scan has to pass over duzovi before it reaches
    // DUZOVI.
    ASSERT_EQ(std::system((cd + "mkfs.vfat -n duzovi -C lower.img 2048 >/dev/null 2>&1").c_str()),
              0);
    ASSERT_EQ(std::system((cd + "mkfs.ext4 -q -L DUZOVI dms.img 4M >/dev/null 2>&1").c_str()), 0);
    const std::string folder = dir.path().string();
    // The mount points are not created as folders; only the images exist. So the label is read
    // from the image, the paths are still built, and the missing index gives the one message
    // expected below.
    const auto table =
        dir.write("mountinfo", "21 27 0:20 / /proc rw - proc proc rw\n"
                               "30 1 8:1 / " +
                                   folder + "/lower rw - vfat " + folder +
                                   "/lower.img rw\n"
                                   "31 1 8:2 / " +
                                   folder + "/dms rw - ext4 " + folder + "/dms.img rw\n");
    test::RecordingMessageBox messages;
    const auto labels = makeSystemLabelSource();
    const DeviceLocation found = DeviceLocator(messages, table, *labels).LocateDevice();
    EXPECT_EQ(found.databaseFile, folder + "/dms/artist.db");
    EXPECT_EQ(found.outputDir, folder + "/dms/TTS/");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Error accessing " + folder + "/dms/Profiles/Profiles.ini"});
}

} // namespace
