#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

// The words the user has heard a voice say and found right ("Sounds Right"),
// per voice. Kept in a plain text file, one "voice<TAB>word" a line, read
// strictly: a file that is not such a list (a line without its TAB, a
// control character, a line or file too long) is not used at all, and the
// damage is said once.
class HeardWords {
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
    static constexpr std::size_t kMaxWordBytes = 255;
    static constexpr std::size_t kMaxVoiceBytes = 255;

    // $XDG_CONFIG_HOME/quorvane/heard-words.txt
    static std::filesystem::path defaultFile();

    explicit HeardWords(std::filesystem::path file = defaultFile());

    // Reads the file. A missing file is an empty list. Otherwise, when the
    // file cannot be read or is damaged, the list stays empty and the answer
    // says why, for the user; the file is then kept as it is until a word
    // is marked (see add).
    std::optional<std::string> load();

    bool contains(std::string_view voice, std::string_view word) const;
    // The heard words of `voice`, sorted.
    std::vector<std::string> wordsOf(std::string_view voice) const;
    std::size_t size() const { return m_words.size(); }

    // Marks `word` heard for `voice` (or takes it back) and writes the file
    // whole (temporary file and rename). A damaged file is first kept as
    // heard-words.txt.damaged, so nothing of it is lost. Throws FileError,
    // and std::invalid_argument for a voice or word the file cannot hold
    // (empty, too long, a control character); the list is unchanged then.
    void add(const std::string& voice, const std::string& word);
    void remove(const std::string& voice, const std::string& word);

    const std::filesystem::path& file() const { return m_file; }

private:
    void save(std::set<std::pair<std::string, std::string>> words);

    std::filesystem::path m_file;
    std::set<std::pair<std::string, std::string>> m_words; // (voice, word)
    bool m_damaged = false;
};

} // namespace quorvane
