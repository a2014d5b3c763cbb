#pragma once

#include "settings/settings_page.h"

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
    ConfModbusPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    QComboBox* ComboVelocidad = nullptr;
    QComboBox* ComboParidad = nullptr;
    QComboBox* ComboStop = nullptr;
    QRadioButton* MasterOpt = nullptr;
    QRadioButton* SlaveOpt = nullptr;
    QLineEdit* SlaveAddress = nullptr;
    QLabel* LabelAddress = nullptr;

protected:
    // The connected device reported that its firmware cannot be a slave
    // (CONF_MODBUS::ForcedMaster): the page shows the master role and the
    // role cannot be changed, while the store keeps the role the user set
    // (CONF_MODBUS::StoredMaster). The condition is taken when the page
    // shows the store; when it changes, the page shows the store again
    // (OutsideStateChanged).
    bool shownUnderOtherState() const override;

private:
    void ShowModbusRole(bool master);
    bool forcedNow() const;

    QGroupBox* m_frameVelocidad = nullptr;
    QGroupBox* m_frameMasterSlave = nullptr;
    QLabel* m_labels[4] = {};   // LabelVelocidad, LabelBaudios, LabelParidad, LabelBStop
    bool m_shownForced = false; // forced master when the page last showed the store
};

// Creates the page and registers it for the tree node "MODBUS".
ConfModbusPage* InstallConfModbusPage(ApplicationShell& shell);
