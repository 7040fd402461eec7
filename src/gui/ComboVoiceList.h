#pragma once

#include "speech/SpeechEngine.h"

#include <QMetaType>

#include <memory>

class QComboBox;

Q_DECLARE_METATYPE(std::shared_ptr<quorvane::SpObjectToken>)

namespace quorvane {

// Lets the speech engine fill the Voice combo box: each entry carries its
// voice token as item data.
class ComboVoiceList : public VoiceList {
public:
    explicit ComboVoiceList(QComboBox& combo) : m_combo(combo) {}

    int addString(const std::string& text) override;
    void setItemData(int index, std::shared_ptr<SpObjectToken> token) override;
    void setCurSel(int index) override;

private:
    QComboBox& m_combo;
};

} // namespace quorvane
