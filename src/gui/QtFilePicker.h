/*
 * Declares the FilePicker that asks through Qt's dialogs; it has no data members, so nothing is
 * remembered from one request to the next.
 */
#pragma once

#include "FilePicker.h"

namespace quorvane {

class QtFilePicker : public FilePicker {
public:
    std::optional<std::filesystem::path> openFile(QWidget* owner,
                                                  const FileRequest& request) override;
    std::optional<std::filesystem::path> saveFile(QWidget* owner,
                                                  const FileRequest& request) override;
    std::optional<std::filesystem::path> chooseFolder(QWidget* owner,
                                                      const FileRequest& request) override;
};

} // namespace quorvane
