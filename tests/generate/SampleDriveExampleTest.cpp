/*
 * Runs a whole generation pass over the sample drive and checks the names it hands out, with a
 * message box that records instead of showing.
 */
#include "generate/GenerationPass.h"

#include "RecordingMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace quorvane;

namespace {

// The sample drive shipped in examples/ must read without a single error.
TEST(SampleDriveExample, GivesEveryNameWithoutErrors) {
    const std::filesystem::path root = QUORVANE_SAMPLE_DRIVE;
    const auto databasePath = root / "artist.db";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> database(std::fopen(databasePath.c_str(), "r"),
                                                             &std::fclose);
    ASSERT_NE(database, nullptr);
    test::RecordingMessageBox messages;
    std::vector<std::string> names;
    GenerationPass pass(
        database.get(), databasePath, root / "Profiles" / "Default", {true, true, true, true, true},
        [&](const std::string& name) { names.push_back(name); }, messages);
    // The limit of 100 steps ends the test even if the pass keeps answering Continue.
    for (int steps = 0; steps < 100 && pass.Step() == GenerationPass::StepResult::Continue;)
        ++steps;

    EXPECT_TRUE(messages.shown.empty());
    // The sum is 52. Checking it first also makes the iterator offsets below valid.
    ASSERT_EQ(names.size(), 2u + 2u + 12u * 4u);
    // The third and fourth names are the playlists, sorted because their order is not part of the
    // expectation.
    std::vector<std::string> playlists(names.begin() + 2, names.begin() + 4);
    std::sort(playlists.begin(), playlists.end());
    EXPECT_EQ(playlists, (std::vector<std::string>{"Quiet Evening", "Road Trip"}));
    EXPECT_NE(std::find(names.begin(), names.end(), "Bj\xC3\xB6rk"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "AC/DC"), names.end());
}

} // namespace
