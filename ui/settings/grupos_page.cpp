/*
 * Lays out one frame for each analog channel group and copies its output, voltage and period
 * between the controls and the store. One index ties together a group's frame, its controls and
 * its AnalogGroups entry. LoadData selects and shows the stored values, and StoreData writes back
 * only those controls that yield a value.
 */
#include "settings/grupos_page.h"

#include "shell/application_shell.h"
#include "shell/text_forms.h"
#include "shell/value_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

GruposPage::GruposPage(ApplicationShell& shell, QWidget* parent) : SettingsPage(shell, "Group", parent)
{
    auto* groups = new QGridLayout;
    for (int g = 0; g < Grupos::GroupCount; ++g) {
        const QString n = QString::number(g);
        m_frames[g] = new QGroupBox(this);
        m_frames[g]->setObjectName(QStringLiteral("FrameGrupo") + n);
        auto* grid = new QGridLayout(m_frames[g]);
        auto label = [this, grid](const char* caption, int row, int column) {
            auto* l = new QLabel(this);
            m_labels.append({l, caption});
            grid->addWidget(l, row, column);
        };
        ComboSalida[g] = new QComboBox(this);
        ComboSalida[g]->setObjectName(QStringLiteral("ComboSalida") + n);
        FillValueList(ComboSalida[g], Grupos::OutputItems());
        ComboTension[g] = new QComboBox(this);
        ComboTension[g]->setObjectName(QStringLiteral("ComboTension") + n);
        FillValueList(ComboTension[g], Grupos::VoltageItems());
        Period[g] = textBox("Period", Grupos::PeriodMaxLength, "Periodo de activacion:");
        // textBox gave each group's box the same name; the group number makes it unique, as in
        // Period0 and Period1.
        Period[g]->setObjectName(QStringLiteral("Period") + n);
        Period[g]->setMaximumWidth(70);
        // A fractional period is marked red and stored as it is.
        WatchField(Period[g], [](QStringView text) { return Grupos::PeriodField(text).verdict; });

        label("Alimentacion desde salida:", 0, 0);
        grid->addWidget(ComboSalida[g], 0, 1);
        label("Tension de excitacion:", 1, 0);
        grid->addWidget(ComboTension[g], 1, 1);
        label("Voltios", 1, 2);
        label("Periodo de activacion:", 2, 0);
        grid->addWidget(Period[g], 2, 1);
        label("1/100 Seg.", 2, 2);
        // Two frames to a row: group 1 goes to row 0, column 1, and group 2 to row 1, column 0.
        groups->addWidget(m_frames[g], g / 2, g % 2);
    }
    body()->addLayout(groups);
    LoadText();
}

void GruposPage::LoadText()
{
    Titulo->setText(translate("Configuracion de grupos de canales analogicos"));
    for (int g = 0; g < Grupos::GroupCount; ++g)
    {
        m_frames[g]->setTitle(translate("Grupo ") + BlankNumber(g));
        // The period boxes share one caption, so the frame title tells them apart. It is read back
        // from the frame and therefore has to follow setTitle.
        Period[g]->setProperty("fieldElement", m_frames[g]->title());
    }
    for (const auto& [label, caption] : m_labels)
        label->setText(translate(caption));
}

void GruposPage::LoadData()
{
    for (int g = 0; g < Grupos::GroupCount; ++g) {
        const AnalogGroupConfig& r = shell().store().AnalogGroups[g];
        // The lists are matched by stored value, not by row, so the store does not depend on the
        // order of the items.
        SelectValue(ComboSalida[g], r.Output);
        SelectValue(ComboTension[g], r.ExcitationVoltage);
        showText(Period[g], BlankNumber(r.ActivationPeriod));
    }
}

void GruposPage::StoreData()
{
    for (int g = 0; g < Grupos::GroupCount; ++g) {
        AnalogGroupConfig& r = shell().store().AnalogGroups[g];
        // An empty result means the list has no value to give, and the stored output is then kept.
        // The voltage and the period below follow the same rule, each on its own.
        if (const auto output = SelectedValue(ComboSalida[g]))
            r.Output = static_cast<int16_t>(*output);
        if (const auto voltage = SelectedValue(ComboTension[g]))
            r.ExcitationVoltage = static_cast<int16_t>(*voltage);
        if (const auto period = Grupos::PeriodField(Period[g]->text()).value)
            r.ActivationPeriod = *period;
    }
}

GruposPage* InstallGruposPage(ApplicationShell& shell)
{
    auto* page = new GruposPage(shell);
    shell.addConfigPage(NavPage::Grupos, page);
    return page;
}
