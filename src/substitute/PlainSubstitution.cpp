#include "PlainSubstitution.h"

#include <cctype>
#include <optional>

namespace quorvane {
namespace {

bool isDelimiter(char c) {
    // Bracketing delimiters pair up and nest; they are left to the slow path.
    return std::ispunct(static_cast<unsigned char>(c)) != 0 && c != '(' && c != '[' && c != '{' &&
           c != '<' && c != ')' && c != ']' && c != '}' && c != '>' && c != '\\';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The body from `from` up to the next unescaped `delimiter`, or nothing
// when the rule ends first. `from` is left just past the delimiter.
std::optional<std::string_view> bodyUpTo(std::string_view rule, std::size_t& from, char delimiter) {
    for (std::size_t at = from; at < rule.size(); ++at) {
        if (rule[at] == '\\') {
            ++at;
        } else if (rule[at] == delimiter) {
            const std::string_view body = rule.substr(from, at - from);
            from = at + 1;
            return body;
        }
    }
    return std::nullopt;
}

// An @ that Perl could read as an array to interpolate.
bool interpolatesArray(std::string_view body, std::size_t at) {
    if (at + 1 >= body.size())
        return false;
    const auto next = static_cast<unsigned char>(body[at + 1]);
    return std::isalnum(next) != 0 || next == '_' || next == ':' || next == '{' || next == '$' ||
           next == '+' || next == '-' || next == '^' || next == '*' || next >= 0x80;
}

// The pattern may hold $ only as an anchor: at its end or before ) or |.
// Anything else could read a variable, a match of an earlier rule, or run code.
bool isPlainPattern(std::string_view pattern) {
    if (pattern.empty()) // an empty pattern reuses the last one that matched
        return false;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if (c == '\\') {
            ++at;
        } else if (c == '$') {
            if (at + 1 < pattern.size() && pattern[at + 1] != ')' && pattern[at + 1] != '|')
                return false;
        } else if (c == '@') {
            if (interpolatesArray(pattern, at))
                return false;
        } else if (c == '(' && at + 2 < pattern.size() &&
                   (pattern.substr(at, 3) == "(?{" || pattern.substr(at, 3) == "(*{" ||
                    pattern.substr(at, 4) == "(??{")) {
            return false;
        }
    }
    return true;
}

// The replacement may read the match's own captures: $1, ${1}, $&.
bool isPlainReplacement(std::string_view replacement) {
    for (std::size_t at = 0; at < replacement.size(); ++at) {
        const char c = replacement[at];
        if (c == '\\') {
            ++at;
        } else if (c == '@') {
            if (interpolatesArray(replacement, at))
                return false;
        } else if (c == '$') {
            std::size_t end = at + 1;
            if (end < replacement.size() && replacement[end] == '&') {
                ++end;
            } else if (end < replacement.size() && replacement[end] == '{') {
                ++end;
                const std::size_t digits = end;
                while (end < replacement.size() && isDigit(replacement[end]))
                    ++end;
                if (end == digits || end >= replacement.size() || replacement[end] != '}')
                    return false;
                ++end;
            } else {
                const std::size_t digits = end;
                while (end < replacement.size() && isDigit(replacement[end]))
                    ++end;
                if (end == digits)
                    return false;
            }
            // $1[0], $1{key} and $1->... would read a variable, with code inside.
            if (end < replacement.size() &&
                (replacement[end] == '[' || replacement[end] == '{' || replacement[end] == '-'))
                return false;
            at = end - 1;
        }
    }
    return true;
}

bool isPlainFlags(std::string_view flags) {
    for (const char flag : flags)
        if (std::string_view("msixpngcadlu").find(flag) == std::string_view::npos)
            return false; // e runs code, o freezes a pattern at its first use
    return true;
}

} // namespace

bool isPlainSubstitution(std::string_view rule) {
    if (rule.size() < 4 || rule[0] != 's' || !isDelimiter(rule[1]))
        return false;
    const char delimiter = rule[1];
    std::size_t at = 2;
    const auto pattern = bodyUpTo(rule, at, delimiter);
    const auto replacement = pattern ? bodyUpTo(rule, at, delimiter) : std::nullopt;
    if (!replacement)
        return false;
    std::size_t flagsEnd = at;
    while (flagsEnd < rule.size() && std::isalpha(static_cast<unsigned char>(rule[flagsEnd])))
        ++flagsEnd;
    for (std::size_t rest = flagsEnd; rest < rule.size(); ++rest)
        if (rule[rest] != ' ' && rule[rest] != '\t')
            return false;
    if (!isPlainFlags(rule.substr(at, flagsEnd - at)))
        return false;
    return isPlainPattern(*pattern) && isPlainReplacement(*replacement);
}

} // namespace quorvane
