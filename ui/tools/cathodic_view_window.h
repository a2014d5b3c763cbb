#pragma once

#include "shell/translate_fn.h"
#include "tools/live_view.h"

#include <QList>
#include <QWidget>

class Comms;
class LedLight;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QTimer;
struct RealTimeRecord;

// "T_Real_Zentaro": the live view laid out for the cathodic-protection
// devices: four analog inputs, four auxiliary measuring channels with fixed
// ranges, eight digital inputs, the flags, four math channels, the math
// registers and the device clock. No tree node leads to it.
class CathodicViewWindow : public QWidget {
    Q_OBJECT
public:
    CathodicViewWindow(Comms& comms, RealTimeRecord& live, TranslateFn translate, QWidget* parent = nullptr);

    void LoadText();
    void Form_Activate();
    void Form_Deactivate();
    void Timer1_Timer();
    // Prepares the output mask that switches output `index` the other way;
    // the next tick sends it. Nothing in the window asks for it.
    bool ToggleOutput(int index) { return m_poller.RequestMaskToggle(index); }

    LivePoller& poller() { return m_poller; }
    bool namesLoaded() const { return m_namesLoaded; }

    QLabel* Titulo = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* FrameCMat = nullptr;
    QGroupBox* FrameRMat = nullptr;
    QList<QLabel*> Label_AN_Name, Label_AN_Unit, Label_AUX_Name, Label_AUX_Unit;
    QList<QLCDNumber*> Digit_AN, Digit_AUX;
    QList<LedLight*> Led_D, Led_F;
    QList<QLabel*> Label1, Label4;
    QList<QLabel*> Label_MAT_Name, Label_MAT_Unit, Label_RMAT_Name;
    QList<QLCDNumber*> Digit_MAT, Digit_RMAT;
    QLabel* RTCText = nullptr;
    QTimer* Timer1 = nullptr;

private:
    QString text(const char* spanish) const;

    Comms& m_comms;
    RealTimeRecord& m_live;
    TranslateFn m_translate;
    LivePoller m_poller;
    bool m_namesLoaded = false;
};
