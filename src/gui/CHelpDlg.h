#pragma once

#include <QDialog>

class QTextBrowser;
class QUrl;

namespace quorvane {

// The user's guide (the README the package installs in
// /usr/share/doc/quorvane), built into the program so that it opens even
// where the system's documentation folder is left out. A window of its own,
// beside the main window, that the user reads while working.
class CHelpDlg : public QDialog {
    Q_OBJECT
public:
    explicit CHelpDlg(QWidget* parent = nullptr);

    // The guide's text as shown, for whoever checks what it says.
    QString shownText() const;

private:
    void OnAnchorClicked(const QUrl& link);

    QTextBrowser* m_text;
};

} // namespace quorvane
