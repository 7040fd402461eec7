/*
 * Reports on five parts of an installation, one after another, and sums them up as an exit status.
 * Each helper prints its own findings and answers whether its part is complete; the caller
 * combines the answers. Nothing is repaired or changed, and a missing part does not stop the
 * report.
 */
#include "InstallationCheck.h"

#include "common/FileError.h"
#include "common/Translation.h"
#include "model/UserTexts.h"
#include "speech/PronouncingDictionary.h"
#include "speech/VoiceRegistry.h"
#include "substitute/PerlEvaluator.h"

#include <map>
#include <string>

namespace quorvane {
namespace {

// Paths relative to the data folder; an entry added here is checked and listed with the rest.
constexpr const char* kExampleFiles[] = {"pronunciation.txt", "sample-drive/artist.db"};

bool reportExampleFiles(const std::filesystem::path& dataFolder, std::ostream& out) {
    if (dataFolder.empty()) {
        out << translated("InstallationCheck", "Example files: not installed") << "\n";
        return false;
    }
    bool complete = true;
    out << filledIn(translated("InstallationCheck", "Example files: %1"), {dataFolder.string()})
        << "\n";
    for (const char* name : kExampleFiles) {
        // The error_code overload does not throw, so a file that cannot be examined is listed as
        // missing and the report goes on.
        std::error_code error;
        const bool present = std::filesystem::is_regular_file(dataFolder / name, error);
        out << "  "
            << (present ? name : filledIn(translated("InstallationCheck", "%1: missing"), {name}))
            << "\n";
        // Keeps looping after a miss, so the list names every missing file. One miss makes the
        // result false for good.
        complete = complete && present;
    }
    return complete;
}

bool reportVoices(const VoiceRegistry& registry, std::ostream& out) {
    // Counted per engine, in the order the Voice list shows them.
    std::map<std::string, int> counts;
    for (const auto& voice : registry.voices())
        ++counts[voice.engine->name()];
    out << filledIn(translated("InstallationCheck", "Voices: %1"),
                    {std::to_string(registry.voices().size())})
        << "\n";
    // Walks the engines rather than the counts, so an engine without voices is listed too:
    // indexing the map creates its count as 0. With three voices from one engine and none from a
    // second, the lines end in 3 and 0. Empty engine slots are skipped.
    for (const auto& engine : registry.engines())
        if (engine)
            out << "  " << engine->name() << ": " << counts[engine->name()] << "\n";
    return !registry.voices().empty();
}

// Without it prompts are still made, but on one core only.
bool reportRenderWorker(const std::filesystem::path& worker, std::ostream& out) {
    // Judged by the path alone: an empty one means not installed, and the disk is not looked at.
    out << (worker.empty()
                ? translated("InstallationCheck", "Render worker: not installed")
                : filledIn(translated("InstallationCheck", "Render worker: %1"), {worker.string()}))
        << "\n";
    return !worker.empty();
}

// Without it prompts are still made, but the words the English voices guess
// cannot be told; the package that brings it is named.
bool reportDictionary(const std::filesystem::path& folder, std::ostream& out) {
    std::error_code error;
    // Checked before reading, so that a dictionary that is absent and one that cannot be read get
    // different messages.
    if (!std::filesystem::exists(folder / PronouncingDictionary::kCmuFile, error)) {
        out << filledIn(translated("InstallationCheck",
                                   "Pronouncing dictionary: not installed (%1). %2"),
                        {PronouncingDictionary::kPackage, installDictionaryText()})
            << "\n";
        return false;
    }
    try {
        // Reads the dictionary in full, which both proves it readable and gives the word count. A
        // FileError becomes a line of the report; other exceptions pass through to the caller.
        const PronouncingDictionary dictionary = PronouncingDictionary::read(folder);
        out << filledIn(translated("InstallationCheck", "Pronouncing dictionary: %1 (%2 words)"),
                        {folder.string(), std::to_string(dictionary.size())})
            << "\n";
        return true;
    } catch (const FileError& failure) {
        out << filledIn(
                   translated("InstallationCheck", "Pronouncing dictionary: cannot be read: %1"),
                   {failure.what()})
            << "\n  " << installDictionaryText() << "\n";
        return false;
    }
}

} // namespace

int checkInstallation(const std::filesystem::path& dataFolder, const VoiceRegistry& registry,
                      const std::filesystem::path& renderWorker,
                      const std::filesystem::path& dictionaryFolder, PerlEvaluator& perl,
                      std::ostream& out) {
    // Each result is stored before they are combined. Calling the helpers inside the && chain
    // would stop at the first false and leave the later parts unreported.
    const bool examples = reportExampleFiles(dataFolder, out);
    const bool voices = reportVoices(registry, out);
    const bool worker = reportRenderWorker(renderWorker, out);
    const bool dictionary = reportDictionary(dictionaryFolder, out);
    const bool rules = perl.isRunning();
    out << (rules ? translated("InstallationCheck", "Perl interpreter: running")
                  : translated("InstallationCheck", "Perl interpreter: not running"))
        << "\n";
    // Returns 0 only when all five hold. A missing render worker or dictionary gives 1 as well,
    // although prompts can be made without them.
    return examples && voices && worker && dictionary && rules ? 0 : 1;
}

} // namespace quorvane
