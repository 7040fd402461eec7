#pragma once

#include <filesystem>

namespace quorvane {

class PerlEvaluator;
struct PromptServices;

// Where the window keeps its settings, as the command line chose.
struct SettingsChoice {
    std::filesystem::path file;
    bool named = false; // given with --config
};

// The application: runs the main window for the life of the process.
class CPromptApp {
public:
    // Creates the Qt application and the main window, runs the window when
    // it could be initialised, and answers the process's exit code.
    int InitInstance(int argc, char* argv[], PerlEvaluator& perl, SettingsChoice settings);

    // Constructs the main window with `services`, and when that created the
    // voice initialises it and runs it modally until it is closed.
    static void RunMainWindow(PromptServices services);
};

} // namespace quorvane
