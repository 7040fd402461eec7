#include "ItemGenerator.h"

#include "common/Characters.h"
#include "common/FatName.h"
#include "common/OutputFolder.h"
#include "common/TextFile.h"

#include <algorithm>
#include <string_view>

namespace quorvane {
namespace {

// Characters that Windows does not allow in file names; the player's drive
// was written under those rules, so the names must match them.
constexpr std::string_view kReplacedInFileNames = "*/\\?\"><|:";

// A NUL would cut the file name short and other control characters garble
// it in every file manager, so they become spaces like the nine above.
bool isReplacedInFileNames(char c) {
    return isAsciiControl(c) || kReplacedInFileNames.find(c) != std::string_view::npos;
}

// A C1 control character (U+0080 to U+009F) in UTF-8: two bytes, C2 and
// 80 to 9F. An 8-bit terminal or file manager takes it as a control (U+009B
// starts an escape sequence), so it goes like a C0 one.
bool isC1ControlAt(const std::string& text, std::size_t at) {
    return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

} // namespace

ItemGenerator::ItemGenerator(RunOptions options, TextFile* debugStream, Substitute substitute,
                             QueueRendering queueRendering, IsQueued isQueued,
                             const OutputFolder* folder)
    : m_options(std::move(options)), m_debugStream(debugStream),
      m_substitute(std::move(substitute)), m_queueRendering(std::move(queueRendering)),
      m_isQueued(std::move(isQueued)), m_folder(folder) {}

std::string ItemGenerator::fileNameOf(const std::string& name) {
    std::string fileName;
    fileName.reserve(name.size());
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (isC1ControlAt(name, at)) {
            fileName += ' '; // one character, one space
            ++at;
        } else {
            fileName += isReplacedInFileNames(name[at]) ? ' ' : name[at];
        }
    }
    return fileName;
}

std::filesystem::path ItemGenerator::outputPathOf(const std::string& outputDir,
                                                  const std::string& name) {
    return std::filesystem::path(outputDir + "/" + fileNameOf(name) + ".wav");
}

ItemGenerator::Outcome ItemGenerator::GenerateItem(const std::string& name) {
    m_lastState.reset();
    std::filesystem::path path;
    // In Debug Output mode nothing is made, so a name the folder did not
    // hold when the pass began is not looked for on the disk: a system call
    // for every name costs as much as the rest of the line.
    bool mayExist = true;
    if (m_folder) {
        const std::string fileName = fileNameOf(name) + ".wav";
        // Checked before anything else: a name that cannot become a file
        // costs no rule, no memory and no rendering.
        if (!m_options.debugOutput && m_folder->refusal(fileName) != 0)
            return Outcome::Refused;
        OutputFolder::Spelling spelling = m_folder->lookUp(fileName);
        path = std::move(spelling.name);
        mayExist = spelling.mayExist || !m_options.debugOutput;
    } else {
        path = outputPathOf(m_options.outputDir, name);
    }
    std::optional<std::string> text;
    if (!m_options.alwaysReplace) {
        const bool queued = !m_options.debugOutput && m_isQueued && m_isQueued(path);
        // A file that exists but cannot be read counts as absent, so it is
        // rendered again.
        const bool exists = mayExist && (m_folder ? m_folder->holdsReadable(path.string())
                                                  : TextFile::canOpenForReading(path));
        if (queued || (exists && !judgedToChange(path, name, text))) {
            if (m_options.debugOutput)
                writeDebugLine(name + " - EXISTS");
            return queued ? Outcome::SkippedQueued : Outcome::SkippedExisting;
        }
        if (!exists && m_options.replaceChanged)
            m_lastState = PromptState::Missing;
    }
    if (!text)
        text = m_substitute(name);
    if (m_options.debugOutput) {
        writeDebugLine(*text);
        return Outcome::DebugLine;
    }
    m_queueRendering(path, *text);
    return Outcome::RenderingQueued;
}

// Whether the existing prompt at `path` is made again because what it
// would say now differs from what it says (Replace Changed). `text` gets
// the name after the rules when they were run for the judgement.
bool ItemGenerator::judgedToChange(const std::filesystem::path& path, const std::string& name,
                                   std::optional<std::string>& text) {
    if (!m_options.replaceChanged || !m_judge)
        return false;
    const std::string fileName = path.filename().string();
    if (!m_judged.insert(FatName::folded(fileName)).second)
        return false; // an earlier name of this pass decided this file
    text = m_substitute(name);
    m_lastState = m_judge(fileName, *text);
    return m_lastState == PromptState::Changed;
}

void ItemGenerator::writeDebugLine(const std::string& line) {
    if (m_debugStream == nullptr)
        return;
    try {
        m_debugStream->writeLine(line);
    } catch (const FileError& error) {
        if (!m_debugWriteFailure)
            m_debugWriteFailure = error;
    }
}

} // namespace quorvane
