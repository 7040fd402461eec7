#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace quorvane {

// What a file dialog is asked: title, starting name, one filter such as
// "Text Files (*.txt)" and the extension added to a name typed without one.
struct FileRequest {
    std::string title;
    std::string initialName;
    std::string filter;
    std::string defaultSuffix;
    // Whether choosing an existing file to save asks to replace it. A file
    // that is added to, not replaced, is chosen without that question.
    bool confirmReplace = true;
};

// The open and save file dialogs, replaceable in tests.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The chosen existing file, or nothing when the user cancels.
    virtual std::optional<std::filesystem::path> openFile(QWidget* owner,
                                                          const FileRequest& request) = 0;
    // The chosen file to write (an existing one only after the user agreed to
    // replace it), or nothing when the user cancels.
    virtual std::optional<std::filesystem::path> saveFile(QWidget* owner,
                                                          const FileRequest& request) = 0;
    // The chosen existing folder (the request's filter and suffix unused),
    // or nothing when the user cancels.
    virtual std::optional<std::filesystem::path> chooseFolder(QWidget* owner,
                                                              const FileRequest& request) = 0;
};

} // namespace quorvane
