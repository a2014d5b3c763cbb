#pragma once

#include "channels_ext/channel_ext_page.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// "E_Math": a math channel (name, unit, on/off, the equation as typed) and
// its alarm slot; channels 0..MathCount-1.
class MathPage : public ChannelExtPage {
    Q_OBJECT
public:
    explicit MathPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    QRadioButton* Int_NoHabil = nullptr;
    QRadioButton* Int_Habil = nullptr;
    QLineEdit* Ecuacion = nullptr;

private:
    QGroupBox* m_frameInterface = nullptr;
    QGroupBox* m_frameConversion = nullptr;
    QButtonGroup* m_interface = nullptr;
};
