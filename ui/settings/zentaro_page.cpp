/*
 * Edits three values of the store's ZentaroSettings: an OFF time and a sampling rate picked from
 * value lists, and a ratio typed as text. The constructor fills the lists and puts a check on the
 * ratio box, LoadData shows the stored values, and StoreData writes each field back on its own. A
 * field that yields no value is skipped, so its stored setting stays as it was.
 */
#include "settings/zentaro_page.h"

#include "settings/zentaro_data.h"
#include "shell/application_shell.h"
#include "shell/text_forms.h"
#include "shell/value_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZentaroPage::ZentaroPage(ApplicationShell& shell, QWidget* parent) : SettingsPage(shell, "Zentaro", parent)
{
    m_frameOff = new QGroupBox(this);
    m_frameOff->setObjectName(QStringLiteral("FrameOff"));
    auto* off = new QGridLayout(m_frameOff);
    ComboT_OFF = new QComboBox(this);
    ComboT_OFF->setObjectName(QStringLiteral("ComboT_OFF"));
    FillValueList(ComboT_OFF, Zentaro::OffTimeItems());
    ComboSamples = new QComboBox(this);
    ComboSamples->setObjectName(QStringLiteral("ComboSamples"));
    FillValueList(ComboSamples, Zentaro::SampleRateItems());
    m_labelFreq = new QLabel(this);
    off->addWidget(new QLabel(QStringLiteral("T_OFF:"), this), 0, 0);
    off->addWidget(ComboT_OFF, 0, 1);
    off->addWidget(new QLabel(QStringLiteral("Sec"), this), 0, 2);
    off->addWidget(m_labelFreq, 1, 0);
    off->addWidget(ComboSamples, 1, 1);
    off->addWidget(new QLabel(QStringLiteral("Hz"), this), 1, 2);
    off->setColumnStretch(3, 1);
    body()->addWidget(m_frameOff);

    m_frameRatio = new QGroupBox(this);
    m_frameRatio->setObjectName(QStringLiteral("FrameRatio"));
    auto* ratio = new QGridLayout(m_frameRatio);
    m_labelRatio = new QLabel(this);
    // A limit of 0 makes textBox skip SetTypingLimit, so this entry is judged by its content and
    // not its length.
    TextRatio = textBox("TextRatio", 0, "Coeficiente:");
    TextRatio->setMaximumWidth(120);
    // The check uses the same RatioOf as StoreData, so the verdict on the box and the decision to
    // store its text agree.
    WatchField(TextRatio, [](QStringView text) { return VerdictOf(Zentaro::RatioOf(text).has_value()); });
    ratio->addWidget(m_labelRatio, 0, 0);
    ratio->addWidget(TextRatio, 0, 1);
    ratio->setColumnStretch(2, 1);
    body()->addWidget(m_frameRatio);
    Help->hide();   // the page has no help topic

    // Runs last because it writes to the labels and frames created above without checking them for
    // null.
    LoadText();
}

void ZentaroPage::LoadText()
{
    Titulo->setText(translate("Proteccion catodica"));
    m_frameOff->setTitle(translate("Configuracion medidas OFF"));
    m_labelFreq->setText(translate("Frecuencia de muestreo:"));
    m_frameRatio->setTitle(translate("Conversion voltaje shunt / amperios"));
    m_labelRatio->setText(translate("Coeficiente:"));
}

void ZentaroPage::LoadData()
{
    const ZentaroConfig& z = shell().store().ZentaroSettings;
    SelectValue(ComboT_OFF, z.ZentaroOffTime);
    SelectValue(ComboSamples, z.ZentaroSampleRate);
    TextRatio->setText(FormatDecimal(z.ZentaroAux1Ratio));
}

void ZentaroPage::StoreData()
{
    ZentaroConfig& z = shell().store().ZentaroSettings;
    // The condition tests whether a value is present, not the value itself, so a selected 0 is
    // stored too. The list's values have to fit int16_t, since the cast would change larger ones.
    if (const auto offTime = SelectedValue(ComboT_OFF))
        z.ZentaroOffTime = static_cast<int16_t>(*offTime);
    if (const auto rate = SelectedValue(ComboSamples))
        z.ZentaroSampleRate = static_cast<int16_t>(*rate);
    if (const auto ratio = Zentaro::RatioOf(TextRatio->text()))
        z.ZentaroAux1Ratio = *ratio;
}

ZentaroPage* InstallZentaroPage(ApplicationShell& shell)
{
    auto* page = new ZentaroPage(shell);
    shell.addConfigPage(NavPage::Zentaro, page);
    return page;
}
