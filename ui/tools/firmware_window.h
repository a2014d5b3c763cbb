#pragma once

#include "shell/hub_lock.h"
#include "shell/translate_fn.h"
#include "tools/firmware.h"

#include <QWidget>
#include <functional>

class Comms;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class UserPrompts;

// "Firm": the firmware loader. The user picks the firmware image and the
// RAM loader ("RamStager") and starts the update; afterwards the link is
// closed while the device writes its flash.
class FirmwareWindow : public QWidget {
    Q_OBJECT
public:
    FirmwareWindow(Comms& comms, UserPrompts& prompts, TranslateFn translate, std::function<int16_t()> language,
                   QWidget* parent = nullptr);

    void LoadText();
    void FirmBut_Click();
    void LoaderBut_Click();
    void StarBut_Click();
    void Help_Click();

    // Asks the connection hub to close the link (its connect button).
    std::function<void()> closeLink;
    // Holds (true) and lets go (false) the main window's navigation while
    // the update runs.
    std::function<void(bool hold)> holdNavigation;
    // The window's lock (none when empty): "Iniciar" rests while it holds,
    // and a click does nothing.
    HubLockFn hubLock;
    // The lock changed: the start button follows it.
    void lockChanged();
    // The open dialog; tests replace it. "" when cancelled.
    std::function<QString(const QString& filter)> askOpenPath;
    FirmwareTimings& timings() { return m_timings; }
    bool updating() const { return m_updating; }

    QLabel* Titulo = nullptr;
    QLabel* LabelFirm = nullptr;
    QLineEdit* FirmPath = nullptr;
    QPushButton* FirmBut = nullptr;
    QLabel* LabelLoader = nullptr;
    QLineEdit* LoaderPath = nullptr;
    QPushButton* LoaderBut = nullptr;
    QPushButton* StarBut = nullptr;
    QLabel* LabelInfo = nullptr;
    QProgressBar* PBar = nullptr;
    QPushButton* Help = nullptr;

private:
    void showControlsEnabled();
    QString text(const char* spanish) const;
    void message(const QString& text);

    Comms& m_comms;
    UserPrompts& m_prompts;
    TranslateFn m_translate;
    std::function<int16_t()> m_language;
    FirmwareTimings m_timings;
    bool m_updating = false;
};
