#pragma once

#include "shell/config_page.h"

class AlarmPanel;
class ApplicationShell;
class QLabel;
class QPushButton;

// "Flags": the alarm on one of the sixteen equation flags F0..F15 (slot 0 of
// its record), on the shared alarm panel in the flag flavour: no condition,
// no thresholds, persistence and re-arm, two action lists.
class FlagsPage : public ConfigPage {
    Q_OBJECT
public:
    explicit FlagsPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    // At start-up the captions are written again with the data.
    void Form_Load() override { LoadText(); LoadData(); }
    // Stores the flag shown, then shows slot 0 of flag newIndex.
    void ChangeIndex(int16_t newIndex) override;
    void LoadData() override;
    void StoreData() override;

    int16_t Index = 0;
    QLabel* Titulo = nullptr;
    QPushButton* Help = nullptr;
    AlarmPanel* Alarm = nullptr;

private:
    ApplicationShell& m_shell;
};

// Creates the flag page, puts it into the main window and registers it for
// the tree nodes "Flag_0".."Flag_15".
FlagsPage* InstallFlagsPage(ApplicationShell& shell);
