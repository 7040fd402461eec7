/*
 * Keeps the heard words as a sorted set of (voice, word) pairs that mirrors a text file. load()
 * fills the set only if every line passes the checks, and add() applies the same checks before
 * anything is stored. Both add() and remove() change a copy and hand it to save(), which writes
 * the file first and takes the copy over last. The damaged flag set by load() tells save() to move
 * the old file aside before writing.
 */
#include "HeardWords.h"

#include "SettingsLocation.h"
#include "common/FileError.h"
#include "common/ReplacingFile.h"
#include "common/TextFile.h"
#include "common/TextLines.h"
#include "common/Translation.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace quorvane {
namespace {

bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 letters beyond ASCII are negative and would
        // pass for control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

enum class Field { Voice, Word };

// Why `text` cannot be the voice or the word of a line; empty when it can.
// Each field has its own sentences: a translation may inflect them apart.
std::string fieldProblem(std::string_view text, std::size_t maxBytes, Field field) {
    const bool voice = field == Field::Voice;
    if (text.empty())
        return voice ? translated("HeardWords", "an empty voice")
                     : translated("HeardWords", "an empty word");
    if (text.size() > maxBytes)
        return filledIn(voice ? translated("HeardWords", "a voice longer than %1 bytes")
                              : translated("HeardWords", "a word longer than %1 bytes"),
                        {std::to_string(maxBytes)});
    if (hasControlCharacter(text))
        return voice ? translated("HeardWords", "a control character in the voice")
                     : translated("HeardWords", "a control character in the word");
    return {};
}

// Turns the empty answer of readWhole() into a flag, so the caller can tell a file over the limit
// from one that is merely empty.
std::string readBounded(const std::filesystem::path& path, std::size_t limit, bool& tooLarge) {
    std::optional<std::string> bytes = TextFile::readWhole(path, limit);
    if (!bytes) {
        tooLarge = true;
        return {};
    }
    return std::move(*bytes);
}

} // namespace

std::filesystem::path HeardWords::defaultFile() {
    return SettingsLocation::configHome() / "heard-words.txt";
}

HeardWords::HeardWords(std::filesystem::path file) : m_file(std::move(file)) {}

std::optional<std::string> HeardWords::load() {
    m_words.clear();
    m_damaged = false;
    std::error_code error;
    // symlink_status() looks at the link itself, so a link whose target is gone is not mistaken
    // for a missing file and goes on to the read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_file, error)))
        return std::nullopt;
    // Lines before the bad one may already be in the set; they are dropped, so a list is used
    // whole or not at all.
    const auto damaged = [&](const std::string& why) {
        m_words.clear();
        m_damaged = true;
        return filledIn(translated("HeardWords",
                                   "The heard words in %1 are not used: %2. Marking a word as "
                                   "heard keeps the file as %1.damaged and starts a new list."),
                        {m_file.string(), why});
    };
    std::string bytes;
    try {
        bool tooLarge = false;
        bytes = readBounded(m_file, kMaxFileBytes, tooLarge);
        if (tooLarge)
            return damaged(filledIn(translated("HeardWords", "the file is larger than %1 MiB"),
                                    {std::to_string(kMaxFileBytes >> 20)}));
    } catch (const FileError& failure) {
        // A file that cannot be read is also marked damaged, so the next save() moves it aside
        // instead of replacing it with a nearly empty list.
        m_damaged = true;
        return filledIn(translated("HeardWords", "The heard words are not used: %1."),
                        {failure.what()});
    }
    std::size_t lineNumber = 0;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        ++lineNumber;
        std::string_view line = takeLineOrRest(rest);
        // Lines ending in CR LF are accepted; left in place, the CR would be refused as a control
        // character of the word.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The first TAB divides the line. A second one stays in the word and is refused there as a
        // control character.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return damaged(filledIn(translated("HeardWords", "line %1 has no TAB"),
                                    {std::to_string(lineNumber)}));
        const std::string_view voice = line.substr(0, tab);
        const std::string_view word = line.substr(tab + 1);
        std::string problem = fieldProblem(voice, kMaxVoiceBytes, Field::Voice);
        if (problem.empty())
            problem = fieldProblem(word, kMaxWordBytes, Field::Word);
        if (!problem.empty())
            return damaged(filledIn(translated("HeardWords", "line %1 has %2"),
                                    {std::to_string(lineNumber), problem}));
        // A repeated line is harmless, since the set keeps one pair.
        m_words.emplace(voice, word);
    }
    return std::nullopt;
}

bool HeardWords::contains(std::string_view voice, std::string_view word) const {
    return m_words.find({std::string(voice), std::string(word)}) != m_words.end();
}

std::vector<std::string> HeardWords::wordsOf(std::string_view voice) const {
    std::vector<std::string> words;
    // Pairs sort by voice and then word, and no word sorts before the empty string, so this lands
    // on the first pair of `voice`. The pairs of one voice are neighbours, which lets the loop
    // stop at the first other voice.
    for (auto it = m_words.lower_bound({std::string(voice), std::string()});
         it != m_words.end() && it->first == voice; ++it)
        words.push_back(it->second);
    return words;
}

void HeardWords::add(const std::string& voice, const std::string& word) {
    // A TAB or line break let in here would make the written file unreadable to load().
    std::string problem = fieldProblem(voice, kMaxVoiceBytes, Field::Voice);
    if (problem.empty())
        problem = fieldProblem(word, kMaxWordBytes, Field::Word);
    if (!problem.empty())
        throw std::invalid_argument(
            filledIn(translated("HeardWords", "A heard word cannot be kept: %1."), {problem}));
    // Working on a copy leaves m_words as it was when save() throws.
    auto words = m_words;
    words.emplace(voice, word);
    save(std::move(words));
}

void HeardWords::remove(const std::string& voice, const std::string& word) {
    auto words = m_words;
    // A pair that is not in the list leaves the file untouched.
    if (words.erase({voice, word}) == 0)
        return;
    save(std::move(words));
}

void HeardWords::save(std::set<std::pair<std::string, std::string>> words) {
    std::string bytes;
    for (const auto& [voice, word] : words)
        bytes += voice + '\t' + word + '\n';
    // Checked before the disk is touched, because load() would refuse a larger file as damaged.
    if (bytes.size() > kMaxFileBytes)
        throw FileError(m_file, EFBIG,
                        filledIn(translated("HeardWords",
                                            "Unable to write %1: the list of heard words is full"),
                                 {m_file.string()}));
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    // This must come before the replacement is made, or the damaged content would be overwritten.
    // If a later step fails, the flag stays set, and the next try skips the renaming when no file
    // is left at this path.
    if (m_damaged && std::filesystem::exists(std::filesystem::symlink_status(m_file, error))) {
        std::filesystem::path kept = m_file;
        kept += ".damaged";
        if (std::rename(m_file.c_str(), kept.c_str()) != 0)
            throw FileError::fromErrno(m_file, "keep the damaged list of heard words");
    }
    ReplacingFile replacement(ReplacingFile::throughLink(m_file));
    replacement.write(bytes);
    replacement.commit();
    // Only after the commit do the list in memory and the flag change, so they keep describing
    // what the file holds.
    m_words = std::move(words);
    m_damaged = false;
}

} // namespace quorvane
