#pragma once

#include "settings/settings_page.h"

class Comms;
class QComboBox;
class QFrame;
class QGroupBox;
class QRadioButton;

// "MODBUS": the line settings of the MODBUS port the datalogger masters, and
// its role on the bus (the five MODBUS fields of GeneralSettings). Reached
// from the "MODBUS" node of the models with MODBUS channels.
class ConfModbusPage : public SettingsPage {
    Q_OBJECT
public:
    ConfModbusPage(ApplicationShell& shell, Comms& comms, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    // The connected device's firmware cannot be a slave: the page shows the
    // master role and the role cannot be changed. Run when the page is shown
    // and when the link or the device information changes.
    void ApplyForcedMaster();

    QComboBox* ComboVelocidad = nullptr;
    QComboBox* ComboParidad = nullptr;
    QComboBox* ComboStop = nullptr;
    QRadioButton* MasterOpt = nullptr;
    QRadioButton* SlaveOpt = nullptr;
    QLineEdit* SlaveAddress = nullptr;
    QLabel* LabelAddress = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowModbusRole(bool master);

    QGroupBox* m_frameVelocidad = nullptr;
    QGroupBox* m_frameMasterSlave = nullptr;
    QLabel* m_labels[4] = {};   // LabelVelocidad, LabelBaudios, LabelParidad, LabelBStop
};

// Creates the page and registers it for the tree node "MODBUS".
ConfModbusPage* InstallConfModbusPage(ApplicationShell& shell, Comms& comms);
