#pragma once

#include "channels_ext/channel_ext_page.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "E_Aux": auxiliary inputs 0..3 (name, unit, on/off, the two points of the
// conversion to engineering units) with their four alarm slots. No tree node
// leads here; the dispatch keys "E_Aux_0".."E_Aux_3" do.
class AuxPage : public ChannelExtPage {
    Q_OBJECT
public:
    explicit AuxPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    QRadioButton* Int_NoHabil = nullptr;
    QRadioButton* Int_Habil = nullptr;
    QLineEdit* IE = nullptr;
    QLineEdit* FE = nullptr;
    QLineEdit* EqIE = nullptr;
    QLineEdit* EqFE = nullptr;

private:
    QGroupBox* m_frameInterface = nullptr;
    QGroupBox* m_frameConversion = nullptr;
    QLabel* m_labels[4] = {};   // Label1..Label4
    QButtonGroup* m_interface = nullptr;
};
