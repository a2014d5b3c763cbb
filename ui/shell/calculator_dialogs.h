#pragma once

#include "shell/translate_fn.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Ayuda", the pulse-equivalence calculator of the flow pages: from the
// quantity per pulse and the input's time base it computes the ratio the
// page takes. It returns nothing to the page; the user types the result.
class PulseCalculatorDialog : public QDialog {
    Q_OBJECT
public:
    using MessageFn = std::function<void(const QString& title, const QString& text)>;

    explicit PulseCalculatorDialog(const TranslateFn& translate, QWidget* parent = nullptr);

    // Replaces the message box for a result that cannot be computed (tests).
    void setMessageHandler(MessageFn handler) { m_message = std::move(handler); }

    QLineEdit* quantityBox() const { return m_quantity; }
    QComboBox* quantityUnitBox() const { return m_quantityUnit; }
    QLineEdit* timeBaseBox() const { return m_timeBase; }
    QComboBox* flowUnitBox() const { return m_flowUnit; }
    QLineEdit* resultBox() const { return m_result; }
    QPushButton* calculateButton() const { return m_calculate; }
    QPushButton* exitButton() const { return m_exit; }

private:
    void calculate();

    TranslateFn m_tr;
    MessageFn m_message;
    QLineEdit* m_quantity = nullptr;
    QComboBox* m_quantityUnit = nullptr;
    QLineEdit* m_timeBase = nullptr;
    QComboBox* m_flowUnit = nullptr;
    QLineEdit* m_result = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_exit = nullptr;
};

// "Ayuda", the bit-mask calculator of the MODBUS channel page: sixteen bit
// boxes and the decimal value of the mask they form.
class BitMaskCalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit BitMaskCalculatorDialog(const TranslateFn& translate, QWidget* parent = nullptr);

    QCheckBox* bitBox(int bit) const { return m_bits.at(bit); }
    QLineEdit* resultBox() const { return m_result; }
    QPushButton* exitButton() const { return m_exit; }

private:
    void update();

    std::array<QCheckBox*, 16> m_bits{};
    QLineEdit* m_result = nullptr;
    QPushButton* m_exit = nullptr;
};

// Open the calculator modeless, or bring the open one to the front. "Salir"
// or the frame closes and destroys it; the next opening starts afresh.
PulseCalculatorDialog* showPulseCalculator(QWidget* parent, const TranslateFn& translate);
BitMaskCalculatorDialog* showBitMaskCalculator(QWidget* parent, const TranslateFn& translate);
