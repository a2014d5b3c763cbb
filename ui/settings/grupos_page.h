#pragma once

#include "settings/grupos_data.h"
#include "settings/settings_page.h"

#include <array>

class QComboBox;
class QGroupBox;

// "Grupos": the four analog channel groups of the VE (AnalogGroups 0..3):
// the output that supplies each group's sensors, its excitation voltage and
// its activation period. The page always shows all four groups.
class GruposPage : public SettingsPage {
    Q_OBJECT
public:
    explicit GruposPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    std::array<QComboBox*, Grupos::GroupCount> ComboSalida{};
    std::array<QComboBox*, Grupos::GroupCount> ComboTension{};
    std::array<QLineEdit*, Grupos::GroupCount> Period{};

private:
    std::array<QGroupBox*, Grupos::GroupCount> m_frames{};
    QList<std::pair<QLabel*, const char*>> m_labels;
};

// Creates the page and registers it for the tree node "Grupos".
GruposPage* InstallGruposPage(ApplicationShell& shell);
