#include "ItemGenerator.h"

#include "common/TextFile.h"

#include <algorithm>
#include <string_view>

namespace quorvane {
namespace {

// Characters that Windows does not allow in file names; the player's drive
// was written under those rules, so the names must match them.
constexpr std::string_view kReplacedInFileNames = "*/\\?\"><|:";

// Whether the file can be opened for reading; one that exists but cannot be
// read counts as absent, so it is rendered again.
bool canOpenForReading(const std::filesystem::path& path) {
    try {
        TextFile::openForReading(path).close();
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

ItemGenerator::ItemGenerator(ItemSettings settings, TextFile* debugStream, Substitute substitute,
                             SpeakToFile speakToFile)
    : m_settings(std::move(settings)), m_debugStream(debugStream),
      m_substitute(std::move(substitute)), m_speakToFile(std::move(speakToFile)) {}

std::string ItemGenerator::FileNameOf(const std::string& name) {
    std::string fileName = name;
    std::replace_if(
        fileName.begin(), fileName.end(),
        [](char c) { return kReplacedInFileNames.find(c) != std::string_view::npos; }, ' ');
    return fileName;
}

std::filesystem::path ItemGenerator::OutputPathOf(const std::string& outputDir,
                                                  const std::string& name) {
    return std::filesystem::path(outputDir + "/" + FileNameOf(name) + ".wav");
}

void ItemGenerator::GenerateItem(const std::string& name) {
    const std::filesystem::path path = OutputPathOf(m_settings.outputDir, name);
    if (!m_settings.alwaysReplace && canOpenForReading(path)) {
        if (m_settings.debugOutput)
            writeDebugLine(name + " - EXISTS");
        return;
    }
    const std::string text = m_substitute(name);
    if (m_settings.debugOutput) {
        writeDebugLine(text);
        return;
    }
    m_speakToFile(path, text);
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
