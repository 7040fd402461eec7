#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvane {

// The words a user reads are looked up in the user's language by whatever
// front end loaded a catalogue; the core only marks them, so it stays free
// of Qt. Every text for the user is written as one whole sentence with %1,
// %2 ... where its parts go (a translation may put them in another order),
// and a count as %n, so that the catalogue can hold each plural form:
//
//     filledIn(translated("UserTexts", "Unable to open %1: %2"), {path, reason})
//     translated("UserTexts", "%n prompt(s) made", nullptr, count)
//
// The context and the text must be written as string literals right in the
// call: the extraction tool reads them from the source.
class Translation {
public:
    // Looks `source` up in `context`; `n` is the count of a plural text, or
    // -1. Returns the text with %n filled in, in the user's language where
    // the catalogue has it and as written otherwise.
    using Lookup = std::function<std::string(const char* context, const char* source,
                                             const char* disambiguation, int n)>;

    // Installed once by the front end, before any text is worded; an empty
    // lookup goes back to the texts as written.
    static void install(Lookup lookup);
};

// `source` in the user's language (see Translation).
std::string translated(const char* context, const char* source,
                       const char* disambiguation = nullptr, int n = -1);

// `text` with %1 ... %9 replaced by `args` in one pass: an argument's own
// percent signs are never read as places (a name of the drive may hold
// "%1"). A place without an argument stays as it is.
std::string filledIn(std::string_view text, std::initializer_list<std::string_view> args);

} // namespace quorvane
