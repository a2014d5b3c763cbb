/*
 * Builds a settings page that moves one sampling rate and up to eight totalizer weights between
 * combo boxes and the shell's ConfigStore. The selected row links the two: loading turns a stored
 * value into a row, and storing uses the row to index the matching value table. Form_Activate sets
 * from the model which controls are visible and records that layout; StoreData relies on the
 * recorded count, and shownUnderOtherState compares the record with the current model.
 */
#include "settings/sample_rate_page.h"

#include "settings/sample_rate_data.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

SampleRatePage::SampleRatePage(ApplicationShell& shell, QWidget* parent) : ConfigPage(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("SampleRate"));
    // Titulo is null until this call, and LoadText writes to it without a check, so the heading
    // has to come first.
    QVBoxLayout* page = AddPageHeading(this, shell, QStringLiteral("FlowC"), Titulo, Help);
    LabelFrecuencia = new QLabel(this);
    ComboSampleRate = new QComboBox(this);
    ComboSampleRate->setObjectName(QStringLiteral("ComboSampleRate"));
    // Row n must stand for SampleRates[n], because StoreData indexes that table with the selected
    // row.
    for (const char* item : SampleRate::SampleRateItems)
        ComboSampleRate->addItem(QString::fromLatin1(item));
    WarningMsg = new QLabel(this);
    WarningMsg->setWordWrap(true);
    WarningMsg->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* grid = new QGridLayout;
    grid->addWidget(LabelFrecuencia, 0, 0);
    grid->addWidget(ComboSampleRate, 0, 1);
    grid->addWidget(WarningMsg, 1, 0, 1, 3);
    for (int i = 0; i < 8; ++i) {
        LabelT[i] = new QLabel(this);
        ComboT[i] = new QComboBox(this);
        ComboT[i]->setObjectName(QStringLiteral("ComboT%1").arg(i));
        for (const char* item : SampleRate::TotalizerWeightItems)
            ComboT[i]->addItem(QString::fromLatin1(item));
        // Rows 0 and 1 hold the rate and its warning, so input 0 goes to row 2 and input 7 to row
        // 9.
        grid->addWidget(LabelT[i], 2 + i, 0);
        grid->addWidget(ComboT[i], 2 + i, 1);
    }
    grid->setColumnStretch(2, 1);
    page->addLayout(grid);
    page->addStretch(1);

    LoadText();
    Form_Activate();
}

void SampleRatePage::LoadText()
{
    const TranslateFn tr = m_shell.translator();
    auto t = [&](const QString& text) { return TranslateWith(tr, text); };
    Titulo->setText(t(QStringLiteral("Configuracion global de caudalimetros")));
    WarningMsg->setText(t(QStringLiteral("¡ATENCION! El muestreo a 256Hz reduce la autonomia del equipo en un 20%")));
    LabelFrecuencia->setText(t(QStringLiteral("Frecuencia de muestreo:")));
    // The number is filled in before translation, so the translator receives eight different
    // texts, numbered 0 to 7.
    for (int i = 0; i < 8; ++i)
        LabelT[i]->setText(t(QStringLiteral("Totalizador %1, un pulso equivale a:").arg(i)));
}

void SampleRatePage::Form_Activate()
{
    const ModelState& model = m_shell.core().model();
    m_shownRate = model.IsVF;
    for (QWidget* w : {static_cast<QWidget*>(LabelFrecuencia), static_cast<QWidget*>(ComboSampleRate),
                       static_cast<QWidget*>(WarningMsg)})
        w->setVisible(m_shownRate);
    // With a count of 3, rows 0 to 2 show and rows 3 to 7 hide; hidden lists keep their selection.
    m_shownInputs = SampleRate::WeightedInputs(model);
    for (int i = 0; i < 8; ++i) {
        LabelT[i]->setVisible(i < m_shownInputs);
        ComboT[i]->setVisible(i < m_shownInputs);
    }
}

bool SampleRatePage::shownUnderOtherState() const
{
    const ModelState& model = m_shell.core().model();
    return m_shownRate != model.IsVF || m_shownInputs != SampleRate::WeightedInputs(model);
}

void SampleRatePage::showStoreAgain()
{
    // The layout comes first so that m_shownInputs fits the current model; the load then replaces
    // selections that were not stored.
    Form_Activate();
    LoadData();
}

void SampleRatePage::LoadData()
{
    // A value no item stands for shows no selection and stays in the store
    // until an item is picked.
    const ConfigStore& store = m_shell.store();
    ComboSampleRate->setCurrentIndex(SampleRate::SampleRateItem(store.GeneralSettings.SampleCount));
    // Every list is filled, shown or not: a model switch may show more of
    // them before the next LoadData, and they then show their own weights.
    for (int i = 0; i < 8; ++i)
        ComboT[i]->setCurrentIndex(SampleRate::TotalizerWeightItem(store.FlowInputs[i].TotalRatio));
}

void SampleRatePage::StoreData()
{
    ConfigStore& store = m_shell.store();
    // An empty selection gives -1, which would index before the start of the table.
    if (const int item = ComboSampleRate->currentIndex(); item >= 0)
        store.GeneralSettings.SampleCount = SampleRate::SampleRates[item];
    // The weights the page shows, as it laid them out: one chosen before a
    // model switch hid it is stored all the same.
    for (int i = 0; i < m_shownInputs; ++i)
        if (const int item = ComboT[i]->currentIndex(); item >= 0)
            store.FlowInputs[i].TotalRatio = SampleRate::TotalizerWeights[item];
}

void SampleRatePage::showEvent(QShowEvent* event)
{
    ConfigPage::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; only shows made by the program renew the layout.
    if (!event->spontaneous())
        Form_Activate();
}

SampleRatePage* InstallSampleRatePage(ApplicationShell& shell)
{
    auto* page = new SampleRatePage(shell);
    shell.addConfigPage(NavPage::SampleRate, page);
    return page;
}
