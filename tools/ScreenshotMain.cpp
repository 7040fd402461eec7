// Saves a picture of the main window, opened on the sample drive, for the
// README; with --progress, a picture of the progress window a few seconds
// into a pass over that drive; with --names, a picture of the Names window
// on that drive with the example rules; with --words, its Words tab. Run by scripts/screenshot.sh under a
// virtual X display, in the language LANG (or LANGUAGE) asks for, as the
// program would show it.
#include "gui/CGenerateDlg.h"
#include "gui/CNamesDlg.h"
#include "gui/CPromptDlg.h"
#include "gui/QtFilePicker.h"
#include "gui/QtMessageBox.h"
#include "language/ProgramLanguage.h"
#include "language/UserLanguages.h"
#include "substitute/PerlEvaluator.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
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
    const bool words = argc == 4 && std::string(argv[3]) == "--words";
    const bool names = words || (argc == 4 && std::string(argv[3]) == "--names");
    if (argc != 3 && !progress && !names) {
        std::fprintf(stderr, "usage: %s DRIVE-FOLDER OUTPUT.png [--progress | --names | --words]\n",
                     argv[0]);
        return 2;
    }
    static PerlEvaluator perl;
    ProgramLanguage::use(std::make_unique<ProgramLanguage>(
        QUORVANE_BUILT_TRANSLATIONS, userLanguages(LocaleVariables::fromEnvironment())));
    QApplication application(argc, argv);
    QApplication::setApplicationName("quorvane");
    const std::string drive = std::filesystem::absolute(argv[1]).string() + "/";
    // Absolute: choosing the rule file moves the working folder to its own.
    const QString output =
        QString::fromStdString(std::filesystem::absolute(argv[2]).lexically_normal().string());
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
                if (words)
                    window->findChild<QTabWidget*>()->setCurrentIndex(1);
                // The Words tab fills once the voice's dictionary is read.
                QTimer::singleShot(words ? 1500 : 0, [&, window] {
                    window->grab().save(output);
                    dialog.done(0);
                });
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
