#include "UserTexts.h"

namespace quorvane {

std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    return "Unable to open the rule file " + std::filesystem::absolute(path, error).string() +
           ": " + reason;
}

std::string_view promptStateWord(PromptState state) {
    switch (state) {
    case PromptState::Missing:
        return "missing";
    case PromptState::Current:
        return "current";
    case PromptState::Changed:
        return "changed";
    case PromptState::Elsewhere:
        return "elsewhere";
    case PromptState::Edited:
        return "edited";
    }
    return {};
}

std::string promptColumnText(const NameCatalogue::Row& row) {
    std::string text(promptStateWord(row.state));
    if (row.presence == PromptPresence::OtherSpelling)
        text += " as " + std::string(row.presentAs);
    return text;
}

std::string madeFromText(const RecordedPrompt& prompt) {
    return "Made from \"" + prompt.text + "\" with the voice " +
           (prompt.voice.empty() ? std::string("the engines chose") : prompt.voice);
}

std::string promptStatesText(const RunCounts& counts) {
    return "Prompts missing: " + std::to_string(counts.promptsIn(PromptState::Missing)) +
           ", changed: " + std::to_string(counts.promptsIn(PromptState::Changed)) +
           ", current: " + std::to_string(counts.promptsIn(PromptState::Current)) +
           ", made elsewhere: " + std::to_string(counts.promptsIn(PromptState::Elsewhere)) +
           ", edited: " + std::to_string(counts.promptsIn(PromptState::Edited));
}

std::string removeOrphansQuestion(std::size_t count, const std::string& outputDir) {
    return "Remove " + std::to_string(count) + (count == 1 ? " prompt" : " prompts") + " from " +
           outputDir +
           "?\nThis program made them, and no name of the drive uses them any more. Files "
           "it did not make, or that were changed since, are kept.";
}

} // namespace quorvane
