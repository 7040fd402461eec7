/*
 * Words the texts a user reads. A text goes through the one process-wide lookup if one is
 * installed, and otherwise keeps its source words with the count put in. Filling %1 to %9 is a
 * separate step on the finished text.
 */
#include "common/Translation.h"

#include <utility>

namespace quorvane {

namespace {

// Built on first use, so a text worded during static initialisation still finds a valid, empty
// lookup.
Translation::Lookup& installedLookup() {
    static Translation::Lookup lookup;
    return lookup;
}

// The text as written, with its count in place of %n.
std::string asWritten(const char* source, int n) {
    std::string text = source;
    if (n < 0)
        return text;
    const std::string count = std::to_string(n);
    // The search goes on after the inserted digits, so each %n is replaced once.
    for (std::size_t at = text.find("%n"); at != std::string::npos;
         at = text.find("%n", at + count.size()))
        text.replace(at, 2, count);
    return text;
}

} // namespace

void Translation::install(Lookup lookup) {
    installedLookup() = std::move(lookup);
}

std::string translated(const char* context, const char* source, const char* disambiguation,
                       int n) {
    const Translation::Lookup& lookup = installedLookup();
    if (!lookup)
        return asWritten(source, n);
    return lookup(context, source, disambiguation, n);
}

std::string filledIn(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool place = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
                           text[i + 1] <= '9';
        // "%2" gives index 1; "%12" is %1 followed by a plain 2.
        const std::size_t index = place ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        if (place && index < args.size()) {
            filled += *(args.begin() + index);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace quorvane
