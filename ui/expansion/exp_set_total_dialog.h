#pragma once

#include "shell/translate_fn.h"

#include <QDialog>
#include <cstdint>

class Comms;
class QLabel;
class QLineEdit;
class QPushButton;
class UserPrompts;
struct DeviceState;

// "Introduzca el nuevo valor": writes a new count into the counter of one
// expansion channel of the connected device ("#41EXP<channel>=<value>").
// Several values can be written in one opening. While the device works the
// dialog's controls are disabled.
class ExpSetTotalDialog : public QDialog {
    Q_OBJECT
public:
    ExpSetTotalDialog(Comms& comms, DeviceState& device, UserPrompts& prompts, TranslateFn translate,
                      QString modelName, QWidget* parent = nullptr);

    // The channel whose counter the dialog writes.
    void SetIndex(int16_t index) { m_index = index; }
    int16_t index() const { return m_index; }

    // Opening: captions, then, with a device connected, the totalizer counts
    // are read ("Actualizando..." until "Preparado"); "Sin comunicacion"
    // without one. Run by the first showing; tests call it.
    void Form_Load();
    // "Actualizar": checks the typed value and writes it.
    void OKButton_Click();

    QLabel* LabelActual = nullptr;
    QLabel* LabelPreValue = nullptr;
    QLabel* LabelNuevo = nullptr;
    QLineEdit* TextNew = nullptr;
    QLabel* LabelEstado = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void setWorking(bool working);
    QString translated(const char* spanish) const;

    Comms& m_comms;
    DeviceState& m_device;
    UserPrompts& m_prompts;
    TranslateFn m_translate;
    QString m_modelName;
    int16_t m_index = 0;
    bool m_loaded = false;
    bool m_working = false;
};
