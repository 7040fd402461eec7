#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace quorvane {
namespace {

QMessageBox::Icon iconOf(unsigned style) {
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
    const QString title =
        caption.empty() ? QCoreApplication::applicationName() : QString::fromStdString(caption);
    const bool withCancel = (style & kMessageButtonsMask) == MB_OKCANCEL;
    QMessageBox box(iconOf(style), title, QString::fromStdString(text),
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

} // namespace quorvane
