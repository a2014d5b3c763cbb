#pragma once

#include "channels_ext/channel_ext_page.h"

class Comms;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "E_OneWire": 1-Wire probes 0..3 of the RX5 and RX6 (name, unit, kind of
// probe, single-probe mode or identifier) with their four alarm slots, and
// "Leer ID", which asks the device for the identifier of the one probe on
// the bus.
class OneWirePage : public ChannelExtPage {
    Q_OBJECT
public:
    OneWirePage(ApplicationShell& shell, Comms& comms, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    // "Leer ID": the reminder, then "#FA" over the idle link. The page is
    // locked and the navigation held while the device answers; the
    // identifier goes to the probe shown when the read began. The button
    // rests, and a click does nothing, while the window's lock holds.
    void BotonLeerId_Click();
    bool reading() const { return m_reading; }

    QRadioButton* Int_NoHabil = nullptr;
    QRadioButton* Int_1WTemp = nullptr;
    QRadioButton* Int_1WHum = nullptr;
    QRadioButton* OptionId = nullptr;
    QRadioButton* OptionNoId = nullptr;
    QLineEdit* ID0 = nullptr;
    QLineEdit* ID1 = nullptr;
    QPushButton* BotonLeerId = nullptr;

private:
    void OptionId_Click();
    void OptionNoId_Click();
    // "Leer ID" usable: identifier mode, and nothing holds the lock.
    void showLeerIdEnabled();
    // An identifier box into its field (StoredProbeAddress): the text shown
    // as it stands unless the user typed into the box.
    void storeAddress(QLineEdit* box, QString& field);

    Comms& m_comms;
    bool m_reading = false;
    QGroupBox* m_frameInterface = nullptr;
    QGroupBox* m_frameId = nullptr;
    QButtonGroup* m_interface = nullptr;
    QButtonGroup* m_idMode = nullptr;
};
