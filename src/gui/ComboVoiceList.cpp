/*
 * Fills a combo box with voices: addString answers the new entry's index, under which setItemData
 * can store the voice token, sharing its ownership.
 */
#include "ComboVoiceList.h"

#include <QComboBox>

namespace quorvane {

int ComboVoiceList::addString(const std::string& text) {
    m_combo.addItem(QString::fromStdString(text));
    return m_combo.count() - 1;
}

void ComboVoiceList::setItemData(int index, std::shared_ptr<SpObjectToken> token) {
    m_combo.setItemData(index, QVariant::fromValue(std::move(token)));
}

void ComboVoiceList::setCurSel(int index) {
    m_combo.setCurrentIndex(index);
}

} // namespace quorvane
