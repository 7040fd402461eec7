#include "speech/SpeechErrors.h"
#include "speech/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace quorvane {
namespace {

std::size_t openDescriptorCount() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// libsndfile writes the header as the file is opened, so a full disk shows
// there first: it must read as a full disk, not as a bad format, and leave
// no descriptor behind.
TEST(WaveFileWriterTest, AFullDiskAtTheHeaderIsReportedAsAFullDisk) {
    const std::size_t before = openDescriptorCount();
    {
        WaveFileWriter writer;
        EXPECT_EQ(writer.open("/dev/full", 22050, 1, 16), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
        EXPECT_FALSE(writer.isOpen());
    }
    EXPECT_EQ(openDescriptorCount(), before);
}

} // namespace
} // namespace quorvane
