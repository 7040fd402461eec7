// Saves a picture of the main window, opened on the sample drive, for the
// README; with --progress, a picture of the progress window a few seconds
// into a pass over that drive; with --names, a picture of the Names window
// on that drive with the example rules. Run by scripts/screenshot.sh under a
// virtual X display.
#include "gui/CGenerateDlg.h"
#include "gui/CNamesDlg.h"
#include "gui/CPromptDlg.h"
#include "gui/QtFilePicker.h"
#include "gui/QtMessageBox.h"
#include "substitute/PerlEvaluator.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace quorvane;

namespace {

// Answers the rule file question with the example rules.
class ExampleRules : public FilePicker {
public:
    std::optional<std::filesystem::path> openFile(QWidget*, const FileRequest&) override {
        return std::filesystem::absolute("examples/pronunciation.txt");
    }
    std::optional<std::filesystem::path> saveFile(QWidget*, const FileRequest&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> chooseFolder(QWidget*, const FileRequest&) override {
        return std::nullopt;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    const bool progress = argc == 4 && std::string(argv[3]) == "--progress";
    const bool names = argc == 4 && std::string(argv[3]) == "--names";
    if (argc != 3 && !progress && !names) {
        std::fprintf(stderr, "usage: %s DRIVE-FOLDER OUTPUT.png [--progress | --names]\n", argv[0]);
        return 2;
    }
    static PerlEvaluator perl;
    QApplication application(argc, argv);
    QApplication::setApplicationName("quorvane");
    const std::string drive = std::filesystem::absolute(argv[1]).string() + "/";
    const QString output = QString::fromLocal8Bit(argv[2]);
    QtMessageBox messages;
    QtFilePicker dialogs;
    ExampleRules exampleRules;
    PromptServices services{messages, names ? static_cast<FilePicker&>(exampleRules) : dialogs,
                            perl};
    services.locateDevice = [drive](MessageBox&) {
        return DeviceLocation{drive + "artist.db", drive + "TTS/", drive + "Profiles/Default"};
    };
    CPromptDlg dialog(services);
    if (!dialog.isInitialized())
        return 1;
    dialog.OnInitDialog();
    for (const char* box : {"checkPlaylist", "checkArtist", "checkAlbum", "checkTrack"})
        dialog.findChild<QCheckBox*>(box)->setChecked(true);
    dialog.show();
    if (names) {
        dialog.findChild<QCheckBox*>("checkGenre")->setChecked(true);
        dialog.OnBrowseRuleFile();
        dialog.findChild<QCheckBox*>("checkRegexps")->setChecked(true);
        QTimer::singleShot(500, [&] {
            dialog.OnNames();
            CNamesDlg* window = dialog.namesWindow();
            window->resize(960, 520);
            QTimer::singleShot(1500, [&, window] {
                window->findChild<QTableView*>("tableNames")->selectRow(10);
                window->grab().save(output);
                dialog.done(0);
            });
        });
    } else if (progress) {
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
