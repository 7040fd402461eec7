#include "PronunciationRule.h"

#include "SubstitutionSet.h"
#include "common/FileError.h"
#include "common/ReplacingFile.h"
#include "common/TextEncoding.h"
#include "common/TextFile.h"
#include "common/Translation.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace quorvane {
namespace {

// Rule files are a few kilobytes; a file far larger is not one, and reading
// it whole into memory is not done.
constexpr std::size_t kMaxRuleFileBytes = std::size_t{16} << 20;

bool isAsciiWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

// \xHH, which a Perl pattern and a Perl replacement both read as that byte.
std::string hexEscape(char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// A backslash before every ASCII character that is not a letter, digit,
// underscore or space makes it literal in a Perl pattern; bytes of other
// characters pass as they are. (\Q...\E would not do: a $ or @ in the name
// is interpolated before it applies, and \E or / inside the name ends it.)
std::string literalPattern(std::string_view name) {
    std::string pattern;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControlByte(c)) {
            pattern += hexEscape(c);
            continue;
        }
        if (byte < 0x80 && !isAsciiWordCharacter(c) && c != ' ')
            pattern.push_back('\\');
        pattern.push_back(c);
    }
    return pattern;
}

// In the replacement only \, the delimiter and the interpolating $ and @ are special.
std::string literalReplacement(std::string_view said) {
    std::string replacement;
    for (const char c : said) {
        if (isControlByte(c)) {
            replacement += hexEscape(c);
            continue;
        }
        if (c == '\\' || c == '/' || c == '$' || c == '@')
            replacement.push_back('\\');
        replacement.push_back(c);
    }
    return replacement;
}

std::string readWhole(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return {};
    std::optional<std::string> bytes = TextFile::readWhole(path, kMaxRuleFileBytes);
    if (!bytes)
        throw RuleRefused(filledIn(
            translated("PronunciationRule", "%1 is too large to be a rule file."), {path.string()}));
    return std::move(*bytes);
}

// A rule file that is a link stays a link, as the settings file does.
void replaceWhole(const std::filesystem::path& ruleFile, const std::string& bytes) {
    ReplacingFile replacement(ReplacingFile::throughLink(ruleFile),
                              ReplacingFile::Durability::Synced);
    replacement.write(bytes);
    replacement.commit();
}

} // namespace

std::string PronunciationRule::make(std::string_view name, std::string_view said) {
    return "s/(?<!\\w)" + literalPattern(name) + "(?!\\w)/" + literalReplacement(said) + "/g";
}

std::string PronunciationRule::makeForWord(std::string_view word, std::string_view said) {
    return make(word, said) + "i";
}

void PronunciationRule::appendTo(const std::filesystem::path& ruleFile, const std::string& rule) {
    const std::string old = readWhole(ruleFile);
    std::string line = rule;
    if (!isValidUtf8(old)) {
        line = encodeWindows1252(rule);
        if (decodeText(line) != rule)
            throw RuleRefused(filledIn(translated("PronunciationRule",
                                                  "The rule file %1 is written in Windows-1252, "
                                                  "which cannot hold every character of the rule "
                                                  "%2."),
                                       {ruleFile.string(), rule}));
    }
    if (line.size() > SubstitutionSet::kMaxLineLength)
        throw RuleRefused(filledIn(
            translated("PronunciationRule",
                       "The rule is longer than the %1 characters a rule line may hold."),
            {std::to_string(SubstitutionSet::kMaxLineLength)}));
    const bool crlf = old.find("\r\n") != std::string::npos;
    const std::string lineEnd = crlf ? "\r\n" : "\n";
    std::string bytes = old;
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += lineEnd;
    bytes += line + lineEnd;
    // A rule that took the file past what a rule file may hold would leave
    // it refused whole at the next loading, every rule in it lost.
    if (bytes.size() > SubstitutionSet::kLargestRuleFile)
        throw RuleRefused(filledIn(translated("PronunciationRule",
                                              "The rule was not added: %1 would then hold %2 "
                                              "bytes, more than the %3 a rule file may hold."),
                                   {ruleFile.string(), std::to_string(bytes.size()),
                                    SubstitutionSet::largestRuleFileText()}));
    if (SubstitutionSet::countRules(old) >= SubstitutionSet::kMostRules)
        throw RuleRefused(filledIn(translated("PronunciationRule",
                                              "The rule was not added: %1 holds %2 rules "
                                              "already, the most a rule file may hold."),
                                   {ruleFile.string(),
                                    std::to_string(SubstitutionSet::kMostRules)}));
    replaceWhole(ruleFile, bytes);
}

void PronunciationRule::removeLast(const std::filesystem::path& ruleFile, const std::string& rule) {
    if (!std::filesystem::exists(ruleFile))
        throw RuleRefused(filledIn(
            translated("PronunciationRule", "The rule file %1 is gone, and the rule with it."),
            {ruleFile.string()}));
    std::string bytes = readWhole(ruleFile);
    // The last line, without its line end, as it reads back.
    std::size_t end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\n')
        --end;
    if (end > 0 && bytes[end - 1] == '\r')
        --end;
    const std::size_t start = bytes.rfind('\n', end == 0 ? 0 : end - 1);
    const std::size_t lineStart = start == std::string::npos || end == 0 ? 0 : start + 1;
    if (decodeText(bytes.substr(lineStart, end - lineStart)) != rule)
        throw RuleRefused(filledIn(
            translated("PronunciationRule",
                       "The last line of %1 is no longer the rule the last fix added (the file "
                       "was changed since), so nothing was taken back. Remove the rule with an "
                       "editor."),
            {ruleFile.string()}));
    bytes.erase(lineStart);
    replaceWhole(ruleFile, bytes);
}

} // namespace quorvane
