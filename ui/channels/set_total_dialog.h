#pragma once

#include "channels/set_total.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Introduzca el nuevo valor": the count of one totalizer of the connected
// device and a box to write a new one. Built for one opening: the totals are
// read when it opens (open()), and "Salir" or the frame closes it.
class SetTotalDialog : public QDialog {
    Q_OBJECT
public:
    // title: the title of its messages (the selected model's name).
    SetTotalDialog(Comms& comms, DeviceState& device, UserPrompts& prompts, const TranslateFn& translate,
                   const QString& title, QWidget* parent = nullptr);

    // The totalizer 0..9; reads the totals when a device is connected and
    // shows the count.
    void SetIndex(int16_t index);

    TotalizerSession& session() { return m_session; }

    QLabel* LabelPreValue = nullptr;
    QLineEdit* TextNew = nullptr;
    QLabel* LabelEstado = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Closing waits until the device has answered.
    void reject() override;

private:
    void OKButton_Click();
    void setWorking(bool working);

    TotalizerSession m_session;
    QString m_title;
    bool m_closingBlocked = false;
};
