/*
 * Builds two small modeless helper dialogs, one for pulse equivalence and one for a 16-bit mask,
 * and keeps at most one of each open. The show functions at the end create or reuse a dialog
 * through showSingle, and the constructors lay out the controls and connect the buttons. The
 * arithmetic is left to PulseEquivalence and BitMaskText: the dialogs pass on what the controls
 * hold and show the text that comes back. Neither dialog writes to the page that opened it.
 */
#include "calculator_dialogs.h"

#include "shell/calculators.h"
#include "shell/config_page.h"
#include "shell/title_width.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void setFixedFrame(QDialog* dialog, QLayout* layout)
{
    // Set while the dialog is still hidden, because changing a window flag hides a window that is
    // already shown.
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Must be the dialog's top-level layout: the constraint then holds the dialog at the layout's
    // size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepTitleWhole(dialog);
}

// The QPointer turns null when the dialog is destroyed, by its own close or along with its parent,
// and the next call then builds a new one. While a dialog exists, parent and translate are
// ignored, so it keeps the parent and language it was created with.
template <typename Dialog>
Dialog* showSingle(QPointer<Dialog>& instance, QWidget* parent, const TranslateFn& translate)
{
    if (!instance)
        instance = new Dialog(translate, parent);
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

}  // namespace

PulseCalculatorDialog::PulseCalculatorDialog(const TranslateFn& translate, QWidget* parent)
    : QDialog(parent)
    , m_tr(translate ? translate : TranslateFn(IdentityTranslate))
{
    setWindowTitle(m_tr(QStringLiteral("Ayuda")));

    m_quantity = new QLineEdit(this);
    m_quantityUnit = new QComboBox(this);
    // Items go in by position and only their captions are translated. calculate() casts the index
    // to the enum, so the list order must match PulseQuantityUnit, and likewise FlowRateUnit
    // below.
    for (const QString& item : PulseQuantityUnitItems())
        m_quantityUnit->addItem(m_tr(item));
    m_timeBase = new QLineEdit(this);
    m_flowUnit = new QComboBox(this);
    for (const QString& item : FlowRateUnitItems())
        m_flowUnit->addItem(m_tr(item));
    m_result = new QLineEdit(this);
    m_result->setReadOnly(true);
    m_calculate = new QPushButton(m_tr(QStringLiteral("Calcular")), this);
    m_exit = new QPushButton(m_tr(QStringLiteral("Salir")), this);
    m_quantityUnit->setCurrentIndex(0);
    m_flowUnit->setCurrentIndex(0);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(m_tr(QStringLiteral("Por cada pulso pasan:")), this), 0, 0);
    grid->addWidget(m_quantity, 0, 1);
    grid->addWidget(m_quantityUnit, 0, 2);
    grid->addWidget(new QLabel(m_tr(QStringLiteral("Base de tiempos:")), this), 1, 0);
    grid->addWidget(m_timeBase, 1, 1);
    grid->addWidget(new QLabel(m_tr(QStringLiteral("Segundos")), this), 1, 2);
    grid->addWidget(new QLabel(m_tr(QStringLiteral("El caudal se debe expresar en:")), this), 2, 0);
    grid->addWidget(m_flowUnit, 2, 1, 1, 2);
    grid->addWidget(new QLabel(m_tr(QStringLiteral("Equivalencia pulsos - unidad de ingenieria:")), this), 3, 0);
    grid->addWidget(m_result, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_calculate);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedFrame(this, layout);

    m_message = [this](const QString& title, const QString& text) {
        ExecMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    };
    connect(m_calculate, &QPushButton::clicked, this, &PulseCalculatorDialog::calculate);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

// Uses PaintInvalid rather than ShowFieldVerdict: the boxes only change colour, and no
// configuration page notes them as invalid fields that would block a save.
void PulseCalculatorDialog::calculate()
{
    const PulseCalcResult r =
        PulseEquivalence(m_quantity->text(), static_cast<PulseQuantityUnit>(m_quantityUnit->currentIndex()),
                         m_timeBase->text(), static_cast<FlowRateUnit>(m_flowUnit->currentIndex()));
    // The time base is checked first; the quantity only once it is valid.
    PaintInvalid(m_timeBase, r.status == PulseCalcStatus::TimeBaseInvalid);
    // The quantity box keeps its colour from the previous run here, and the result box its text.
    if (r.status == PulseCalcStatus::TimeBaseInvalid)
        return;
    PaintInvalid(m_quantity, r.status == PulseCalcStatus::QuantityInvalid);
    if (r.status == PulseCalcStatus::QuantityInvalid)
        return;  // the earlier result stays
    // Both inputs were accepted but gave no result, so the old one is cleared before the message;
    // it would not belong to the values now shown.
    if (r.status != PulseCalcStatus::Ok) {
        m_result->clear();
        if (m_message)
            m_message(windowTitle(), m_tr(r.message));
        return;
    }
    m_result->setText(r.text);
}

BitMaskCalculatorDialog::BitMaskCalculatorDialog(const TranslateFn& translate, QWidget* parent)
    : QDialog(parent)
{
    const TranslateFn tr = translate ? translate : TranslateFn(IdentityTranslate);
    setWindowTitle(tr(QStringLiteral("Ayuda")));

    auto* grid = new QGridLayout;
    for (int i = 0; i < 16; ++i) {
        m_bits[i] = new QCheckBox(QStringLiteral("Bit ") + QString::number(i), this);
        // Two columns of eight, filled downwards: bit 3 lands in row 3, column 0, and bit 11 in
        // row 3, column 1.
        grid->addWidget(m_bits[i], i % 8, i / 8);
        // clicked fires on user action but not on setChecked, so ticking a box from code leaves
        // the result as it was. The result box stays empty until the first click.
        connect(m_bits[i], &QCheckBox::clicked, this, &BitMaskCalculatorDialog::update);
    }
    m_result = new QLineEdit(this);
    m_result->setReadOnly(true);
    m_exit = new QPushButton(tr(QStringLiteral("Salir")), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_result);
    bottom->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    setFixedFrame(this, layout);

    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

// Hides QWidget::update() within this class, so an unqualified update() here recomputes the mask
// instead of requesting a repaint.
void BitMaskCalculatorDialog::update()
{
    std::array<bool, 16> bits{};
    for (int i = 0; i < 16; ++i)
        bits[i] = m_bits[i]->isChecked();
    m_result->setText(BitMaskText(bits));
}

PulseCalculatorDialog* showPulseCalculator(QWidget* parent, const TranslateFn& translate)
{
    static QPointer<PulseCalculatorDialog> instance;
    return showSingle(instance, parent, translate);
}

BitMaskCalculatorDialog* showBitMaskCalculator(QWidget* parent, const TranslateFn& translate)
{
    static QPointer<BitMaskCalculatorDialog> instance;
    return showSingle(instance, parent, translate);
}
