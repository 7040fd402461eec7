#include "HeardWords.h"

#include "SettingsLocation.h"
#include "common/FileError.h"
#include "common/ReplacingFile.h"
#include "common/TextFile.h"
#include "common/TextLines.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace quorvane {
namespace {

bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

// Why `text` cannot be one field of a line; empty when it can.
std::string fieldProblem(std::string_view text, std::size_t maxBytes, const char* what) {
    if (text.empty())
        return std::string("an empty ") + what;
    if (text.size() > maxBytes)
        return std::string("a ") + what + " longer than " + std::to_string(maxBytes) + " bytes";
    if (hasControlCharacter(text))
        return std::string("a control character in the ") + what;
    return {};
}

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
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_file, error)))
        return std::nullopt;
    const auto damaged = [&](const std::string& why) {
        m_words.clear();
        m_damaged = true;
        return "The heard words in " + m_file.string() + " are not used: " + why +
               ". Marking a word as heard keeps the file as " + m_file.string() +
               ".damaged and starts a new list.";
    };
    std::string bytes;
    try {
        bool tooLarge = false;
        bytes = readBounded(m_file, kMaxFileBytes, tooLarge);
        if (tooLarge)
            return damaged("the file is larger than " + std::to_string(kMaxFileBytes >> 20) +
                           " MiB");
    } catch (const FileError& failure) {
        m_damaged = true;
        return "The heard words are not used: " + std::string(failure.what()) + ".";
    }
    std::size_t lineNumber = 0;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        ++lineNumber;
        std::string_view line = takeLineOrRest(rest);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return damaged("line " + std::to_string(lineNumber) + " has no TAB");
        const std::string_view voice = line.substr(0, tab);
        const std::string_view word = line.substr(tab + 1);
        std::string problem = fieldProblem(voice, kMaxVoiceBytes, "voice");
        if (problem.empty())
            problem = fieldProblem(word, kMaxWordBytes, "word");
        if (!problem.empty())
            return damaged("line " + std::to_string(lineNumber) + " has " + problem);
        m_words.emplace(voice, word);
    }
    return std::nullopt;
}

bool HeardWords::contains(std::string_view voice, std::string_view word) const {
    return m_words.find({std::string(voice), std::string(word)}) != m_words.end();
}

std::vector<std::string> HeardWords::wordsOf(std::string_view voice) const {
    std::vector<std::string> words;
    for (auto it = m_words.lower_bound({std::string(voice), std::string()});
         it != m_words.end() && it->first == voice; ++it)
        words.push_back(it->second);
    return words;
}

void HeardWords::add(const std::string& voice, const std::string& word) {
    std::string problem = fieldProblem(voice, kMaxVoiceBytes, "voice");
    if (problem.empty())
        problem = fieldProblem(word, kMaxWordBytes, "word");
    if (!problem.empty())
        throw std::invalid_argument("A heard word cannot be kept: " + problem + ".");
    auto words = m_words;
    words.emplace(voice, word);
    save(std::move(words));
}

void HeardWords::remove(const std::string& voice, const std::string& word) {
    auto words = m_words;
    if (words.erase({voice, word}) == 0)
        return;
    save(std::move(words));
}

void HeardWords::save(std::set<std::pair<std::string, std::string>> words) {
    std::string bytes;
    for (const auto& [voice, word] : words)
        bytes += voice + '\t' + word + '\n';
    if (bytes.size() > kMaxFileBytes)
        throw FileError(m_file, EFBIG,
                        "Unable to write " + m_file.string() + ": the list of heard words is full");
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    if (m_damaged && std::filesystem::exists(std::filesystem::symlink_status(m_file, error))) {
        std::filesystem::path kept = m_file;
        kept += ".damaged";
        if (std::rename(m_file.c_str(), kept.c_str()) != 0)
            throw FileError::fromErrno(m_file, "keep the damaged list of heard words");
    }
    ReplacingFile replacement(ReplacingFile::throughLink(m_file));
    replacement.write(bytes);
    replacement.commit();
    m_words = std::move(words);
    m_damaged = false;
}

} // namespace quorvane
