#pragma once

#include "CategoryFlags.h"
#include "RenderJob.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace quorvane {

class OutputFolder;

// Everything one pass is asked to do, as the main window's controls (or the
// command line) say it. The run and its item generator read this one struct,
// so a saved choice that a pass reads is one field here, its row in
// kSettingsKeys (model/SettingsKeys.h), its control, and the code that acts
// on it.
struct RunOptions {
    std::string databaseFile;
    std::string profileDir;
    CategoryFlags categories;
    std::string outputDir;
    // Makes every name's prompt again, existing or not.
    bool alwaysReplace = false;
    // Makes existing prompts again whose speech changed since this program
    // made them; leaves current, edited and foreign ones alone.
    bool replaceChanged = false;
    // Writes each name's text as a line of debugFile instead of speaking it.
    bool debugOutput = false;
    std::string debugFile;
    RenderSettings render;
    // Render worker processes; 0 means one per core.
    int workers = 0;
    // The render worker program; empty means the one installed with the program.
    std::filesystem::path workerProgram;
    // Puts what the pass wrote on the device before the pass reports its
    // end: 0 or an errno. Empty means OutputFolder::sync; tests wrap it.
    std::function<int(const OutputFolder&)> syncDrive;
    // How long the pass waits for one prompt before it ends its worker;
    // 0 means WorkerPool::kLongestRendering.
    std::chrono::milliseconds renderHangLimit{0};
    // The window's boxes for each name that failed. A terminal says each in
    // one line instead, from RunObserver::nameFailed.
    bool failureBoxes = true;
};

} // namespace quorvane
