// Saves a picture of the main window, opened on the sample drive, for the
// README; with --progress, a picture of the progress window a few seconds
// into a pass over that drive. Run by scripts/screenshot.sh under a virtual
// X display.
#include "CGenerateDlg.h"
#include "CPromptDlg.h"
#include "ControlIds.h"
#include "QtFilePicker.h"
#include "QtMessageBox.h"
#include "substitute/PerlEvaluator.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace quorvane;

int main(int argc, char* argv[]) {
    const bool progress = argc == 4 && std::string(argv[3]) == "--progress";
    if (argc != 3 && !progress) {
        std::fprintf(stderr, "usage: %s DRIVE-FOLDER OUTPUT.png [--progress]\n", argv[0]);
        return 2;
    }
    static PerlEvaluator perl;
    QApplication application(argc, argv);
    QApplication::setApplicationName("quorvane");
    const std::string drive = std::filesystem::absolute(argv[1]).string() + "/";
    const QString output = QString::fromLocal8Bit(argv[2]);
    QtMessageBox messages;
    QtFilePicker files;
    PromptServices services{messages, files, perl};
    services.locateDevice = [drive](MessageBox&) {
        return DeviceLocation{drive + "artist.db", drive + "TTS/", drive + "Profiles/Default"};
    };
    CPromptDlg dialog(services);
    if (!dialog.isInitialized())
        return 1;
    dialog.OnInitDialog();
    for (const int box : {IDC_PLAYLIST, IDC_ARTIST, IDC_ALBUM, IDC_TRACK})
        qobject_cast<QCheckBox*>(dialog.control(box))->setChecked(true);
    dialog.show();
    if (progress) {
        QTimer::singleShot(500, [&] { dialog.OnGo(); });
        // Fires inside the pass's own loop, while the progress window shows.
        QTimer::singleShot(6000, [&] {
            if (auto* window = dialog.findChild<CGenerateDlg*>()) {
                window->grab().save(output);
                window->OnCancel();
            }
            QTimer::singleShot(0, [&] { dialog.done(0); });
        });
    } else {
        QTimer::singleShot(500, [&] {
            dialog.grab().save(output);
            dialog.done(0);
        });
    }
    return application.exec();
}
