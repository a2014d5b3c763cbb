#pragma once

#include "settings/settings_page.h"

class QComboBox;
class QGroupBox;

// "Zentaro": the cathodic-protection measurement settings (ZentaroSettings).
// No tree node leads here: the dispatch key "PCAT" shows it.
class ZentaroPage : public SettingsPage {
    Q_OBJECT
public:
    explicit ZentaroPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    QComboBox* ComboT_OFF = nullptr;
    QComboBox* ComboSamples = nullptr;
    QLineEdit* TextRatio = nullptr;

private:
    QGroupBox* m_frameOff = nullptr;
    QGroupBox* m_frameRatio = nullptr;
    QLabel* m_labelFreq = nullptr;
    QLabel* m_labelRatio = nullptr;
};

// Creates the page and registers it under "PCAT".
ZentaroPage* InstallZentaroPage(ApplicationShell& shell);
