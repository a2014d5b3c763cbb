#pragma once

#include "channels_ext/channel_ext_page.h"

#include <QPointer>

class BitMaskCalculatorDialog;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "E_MODBUS": a MODBUS channel (slave, register, value type and word order,
// analog conversion or digital mask, group on the J400 MODBUS) and its alarm
// slot; channels 0..ModbusCount-1. The tree node of a channel the device
// reads (slave address not 0) is red, every other one black: the page
// recolours a node when it stores its channel, and every node when the store
// was replaced (download, file) or the tree rebuilt.
class ModbusPage : public ChannelExtPage {
    Q_OBJECT
public:
    explicit ModbusPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    // Colours the node of every channel of the model from the store.
    void MarkEnabledChannels();
    // Greys the reading parameters while the port is a MODBUS slave
    // (CONF_MODBUS::MasterInEffect); follows the link while shown.
    void ApplyMasterRole();

    QGroupBox* FrameGrupo = nullptr;
    QComboBox* Grupo = nullptr;
    QLineEdit* SlaveAddres = nullptr;
    QLineEdit* RegAddres = nullptr;
    QRadioButton* Size16Opt = nullptr;
    QRadioButton* Size32Opt = nullptr;
    QRadioButton* SizeFloatOpt = nullptr;
    QComboBox* ComboEndian = nullptr;
    QRadioButton* OptAnalog = nullptr;
    QRadioButton* OptDigital = nullptr;
    QLineEdit* Multiplicador = nullptr;
    QLineEdit* Constante = nullptr;
    QLineEdit* Mascara = nullptr;
    QPushButton* HelpBut = nullptr;
    QCheckBox* CheckNegar = nullptr;
    // The bit-mask calculator once "Ayuda" has opened it.
    QPointer<BitMaskCalculatorDialog> calculator;

protected:
    void showEvent(QShowEvent* event) override;
    // The group list goes with the model (ModbusGroupListShown; hidden on
    // the PVA410): the page stores the list's selection only when it showed
    // the channel's group in it.
    bool shownUnderOtherState() const override;

private:
    void applyMode(bool analog);
    void applyValueType(int option);
    void markChannel(int channel);

    QGroupBox* m_frameInterface = nullptr;
    QGroupBox* m_frameConversion = nullptr;
    QLabel* m_label8 = nullptr;
    QLabel* m_label9 = nullptr;
    QLabel* m_labelEndian = nullptr;
    QLabel* m_notice = nullptr;
    QLabel* m_noticeTimer = nullptr;
    QLabel* m_labelMult = nullptr;
    QLabel* m_labelPlus = nullptr;
    QLabel* m_labelMask = nullptr;
    QButtonGroup* m_valueType = nullptr;
    QButtonGroup* m_mode = nullptr;
    // As the page last showed the store: the group list held the channel's
    // group, and the group frame was shown.
    bool m_groupListShown = false;
    bool m_groupFrameShown = true;
};
