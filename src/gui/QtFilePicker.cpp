/*
 * Asks for files and folders with Qt's dialogs. Opening and saving share run, which sets up one
 * dialog from the request and differs only by accept mode; choosing a folder uses Qt's ready-made
 * function. Each turns a cancelled dialog into an empty optional.
 */
#include "QtFilePicker.h"

#include <QFileDialog>

namespace quorvane {
namespace {

std::optional<std::filesystem::path> run(QWidget* owner, const FileRequest& request,
                                         QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner, QString::fromStdString(request.title));
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(request.filter));
    // Completes a name typed without an extension: with "txt", "names" becomes "names.txt".
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    if (!request.confirmReplace)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.initialName.empty())
        dialog.selectFile(QString::fromStdString(request.initialName));
    // The selection is read only after acceptance, since a dialog can have a selected file even
    // when cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

} // namespace

std::optional<std::filesystem::path> QtFilePicker::openFile(QWidget* owner,
                                                            const FileRequest& request) {
    return run(owner, request, QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> QtFilePicker::saveFile(QWidget* owner,
                                                            const FileRequest& request) {
    return run(owner, request, QFileDialog::AcceptSave);
}

std::optional<std::filesystem::path> QtFilePicker::chooseFolder(QWidget* owner,
                                                                const FileRequest& request) {
    // The request's initial name serves as the starting folder here, and an empty answer means the
    // user cancelled.
    const QString folder = QFileDialog::getExistingDirectory(
        owner, QString::fromStdString(request.title), QString::fromStdString(request.initialName));
    if (folder.isEmpty())
        return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

} // namespace quorvane
