#pragma once

#include "shell/translate_fn.h"
#include "tools/live_view.h"

#include <QList>
#include <QWidget>

class Comms;
class LedLight;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QTabWidget;
class QTimer;
struct ModelState;
struct RealTimeRecord;

// "T_Real_Sorvo": the live view of the connected device. While it is the
// active window and a link is open it asks for the live values and the
// device clock every 500 ms and shows them; its boxes switch the outputs.
class LiveViewWindow : public QWidget {
    Q_OBJECT
public:
    LiveViewWindow(Comms& comms, RealTimeRecord& live, TranslateFn translate, QWidget* parent = nullptr);

    void LoadText();
    // Activation: lays out the selected model's rows and starts polling;
    // deactivation stops it.
    void Form_Activate();
    void Form_Deactivate();
    // One poll (the timer's tick).
    void Timer1_Timer();
    // The window's lock changed (poller().lock reads it): the output boxes
    // rest while it holds.
    void lockChanged();

    LivePoller& poller() { return m_poller; }

    // Controls, for the tests.
    QLabel* Titulo = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* FrameCMat = nullptr;
    QGroupBox* FrameRMat = nullptr;
    QGroupBox* FrameModbus = nullptr;
    QList<QLabel*> Label_AN_Name, Label_AN_Unit;
    QList<QLCDNumber*> Digit_AN;
    QList<LedLight*> Led_D;
    QList<QLabel*> Label1;
    QList<LedLight*> Led_O;
    QList<QLabel*> Label2;
    QList<QCheckBox*> CheckCambiarEstado;
    QLabel* Label3 = nullptr;
    QList<QLabel*> Label_CNT_Name, Label_FL_Name, Label_FL_Unit;
    QList<QLCDNumber*> Digit_CNT, Digit_FL;
    QList<LedLight*> Led_F;
    QList<QLabel*> Label4;
    QLabel* RTCText = nullptr;
    QList<QLabel*> Label_MAT_Name, Label_MAT_Unit;
    QList<QLCDNumber*> Digit_MAT;
    QList<QLabel*> Label_RMAT_Name;
    QList<QLCDNumber*> Digit_RMAT;
    QList<QLabel*> Label_MB_Name, Label_MB_Unit;
    QList<QLCDNumber*> Digit_MB;
    QList<QLabel*> LabelModulo;
    QTimer* Timer1 = nullptr;

    static constexpr int MathRowsMax = 16;
    static constexpr int ModbusRowsMax = 32;
    static constexpr int ChannelRowsMax = 96;

private:
    void buildGeneralTab(QWidget* tab);
    void toggleClicked(int index);
    void showValues(const LivePoller::Tick& tick);
    void showOutputBoxes();
    void showToggleBoxesEnabled();
    QString text(const char* spanish) const;

    Comms& m_comms;
    RealTimeRecord& m_live;
    TranslateFn m_translate;
    LivePoller m_poller;
    LiveViewLayout m_layout;
};
