#pragma once

#include <filesystem>
#include <ostream>

namespace quorvane {

class PerlEvaluator;
class VoiceRegistry;

// What `quorvane --check` reports: the example files in `dataFolder`, the
// voices of each speech engine, the render worker program (empty when none
// was found), the pronouncing dictionary in `dictionaryFolder` (with how to
// install it when it is missing) and whether the Perl interpreter runs. Answers
// the exit status: 0 when all are there, 1 when something is missing.
int checkInstallation(const std::filesystem::path& dataFolder, const VoiceRegistry& registry,
                      const std::filesystem::path& renderWorker,
                      const std::filesystem::path& dictionaryFolder, PerlEvaluator& perl,
                      std::ostream& out);

} // namespace quorvane
