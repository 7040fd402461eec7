/*
 * Shows message boxes with Qt, translating the MB_ style bits into icon and buttons and the button
 * pressed into a MessageAnswer. show and showWithDetails both go through run, which offers OK and
 * perhaps Cancel. offer builds its own box, with Close and one named action, and answers Ok only
 * for the action.
 */
#include "QtMessageBox.h"

#include "model/ProgramInfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quorvane {
namespace {

QMessageBox::Icon iconOf(unsigned style) {
    // The mask strips the button bits first, so an icon is recognised whatever it is combined
    // with; a style without a known icon gets none.
    switch (style & kMessageIconMask) {
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

MessageAnswer QtMessageBox::show(const std::string& text, unsigned style,
                                 const std::string& caption) {
    return run(text, {}, style, caption);
}

MessageAnswer QtMessageBox::showWithDetails(const std::string& text, const std::string& details,
                                            unsigned style) {
    return run(text, details, style, {});
}

MessageAnswer QtMessageBox::run(const std::string& text, const std::string& details,
                                unsigned style, const std::string& caption) {
    // The program's name as the menu shows it, not the executable's.
    const QString title = QString::fromUtf8(caption.empty() ? kProgramName : caption.c_str());
    // Any other button style gives a box with OK alone.
    const bool withCancel = (style & kMessageButtonsMask) == MB_OKCANCEL;
    QMessageBox box(iconOf(style), title, QString::fromStdString(text),
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Qt adds a "Show Details..." button that unfolds the text (plain text:
    // names from the drive are never read as markup).
    if (!details.empty())
        box.setDetailedText(QString::fromStdString(details));
    // The second button is Cancel, so MB_DEFBUTTON2 has an effect only when Cancel is there.
    box.setDefaultButton(withCancel && (style & MB_DEFBUTTON2) != 0 ? QMessageBox::Cancel
                                                                     : QMessageBox::Ok);
    // In a box with OK alone, Escape counts as OK, so such a box answers Ok however it is
    // dismissed; with Cancel present, Escape answers Cancel.
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

MessageAnswer QtMessageBox::offer(const std::string& text, const std::string& details,
                                  const std::string& action, unsigned icon) {
    QMessageBox box(iconOf(icon), QString::fromUtf8(kProgramName), QString::fromStdString(text),
                    QMessageBox::Close, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (!details.empty())
        box.setDetailedText(QString::fromStdString(details));
    // The box owns the added button, so the pointer stays valid until the box goes out of scope
    // and can be compared after exec.
    QPushButton* act = box.addButton(QString::fromStdString(action), QMessageBox::ActionRole);
    act->setObjectName("buttonAction");
    act->setAutoDefault(false);
    act->setToolTip(QString::fromStdString(action));
    act->setAccessibleName(QString::fromStdString(action));
    QAbstractButton* close = box.button(QMessageBox::Close);
    close->setObjectName("buttonClose");
    close->setToolTip(QCoreApplication::translate("QtMessageBox", "Closes this box"));
    // Enter closes the box: the action is chosen only by its own button.
    box.setDefaultButton(QMessageBox::Close);
    box.setEscapeButton(QMessageBox::Close);
    box.exec();
    // For a button added by text, the value of exec does not identify it, so the clicked button
    // itself is compared. Close and Escape both answer Cancel.
    return box.clickedButton() == act ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

} // namespace quorvane
