#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The words of the CMU Pronouncing Dictionary that Festival's and flite's
// US-English voices speak from: the voice says these as the dictionary
// gives them, and guesses every other word from its spelling. Held as one
// sorted buffer of lower-case words, so a look-up is a binary search and
// the whole dictionary takes about a megabyte and a half.
class PronouncingDictionary {
public:
    // Where Debian's festlex-cmu puts the dictionary.
    static constexpr const char* kCmuFolder = "/usr/share/festival/dicts/cmu";
    static constexpr const char* kCmuFile = "cmudict-0.4.out";
    // The Debian package that brings it.
    static constexpr const char* kPackage = "festlex-cmu";

    // Reads the dictionary of `folder`: every `("word" pos (syllables))`
    // line of cmudict-0.4.out, and the words that cmulex.scm adds to it
    // (contractions such as "don't"), when that file is there. Throws
    // FileError when the dictionary cannot be read, and FileError with a
    // reason of its own when the file is no such dictionary (too large, or
    // without a single entry).
    static PronouncingDictionary read(const std::filesystem::path& folder);

    // The dictionary of kCmuFolder, read the first time it is asked for and
    // kept for the rest of the process. Null when it cannot be read;
    // `why` then says why (empty when the package is not installed).
    static std::shared_ptr<const PronouncingDictionary> installed(std::string* why = nullptr);

    // `word` in lower case.
    bool contains(std::string_view word) const;
    std::size_t size() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }
    std::size_t bytesHeld() const;

private:
    PronouncingDictionary() = default;
    void addLine(std::string_view line, std::string_view prefix);
    void sortWords();
    std::string_view word(std::size_t index) const;

    std::string m_text;                  // the words, one after another
    // Where each word starts, in sorted order, and where the last one ends.
    std::vector<std::uint32_t> m_starts;
};

} // namespace quorvane
