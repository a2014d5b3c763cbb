#pragma once

#include "shell/nav_tree.h"
#include "shell/page_parts.h"
#include "tools/live_view.h"

#include <QColor>
#include <QWidget>
#include <functional>

struct DeviceState;
class MainWindow;
class QGridLayout;
class QLabel;
class QLCDNumber;
class QProgressBar;
class QMdiSubWindow;

// Puts a service tool into the main window (hidden, top-left corner) and
// registers it for the navigation tree under id, when id is given (a tool
// no node leads to is registered all the same: the tree's dispatch reaches
// it). `activeChanged` runs when the tool becomes the active child window
// (true) and when it stops being it (another window activated, or hidden).
QMdiSubWindow* AddToolWindow(MainWindow& window, NavPageTable& table, NavPage id, QWidget* tool,
                             std::function<void(bool active)> activeChanged);

// The light of an input, output or flag: state 3 lit, 1 dark.
class LedLight : public QWidget {
public:
    explicit LedLight(QWidget* parent = nullptr);
    void setState(int state);
    int state() const { return m_state; }
    QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_state = 1;
};

// The light's state for one bit of a mask.
inline int LedState(qint64 mask, int bit)
{
    return ((mask >> bit) & 1) ? 3 : 1;
}

// The heading of a tool's window: text in the type of a page's heading.
QLabel* NewToolTitle(const QString& text, QWidget* parent);

// The progress bar of a tool's transfer: empty until a transfer gives it
// its range.
QProgressBar* NewTransferBar(QWidget* parent);

// The system's dialog asking for a file to open under filter, over parent.
std::function<QString(const QString& filter)> OpenFileDialog(QWidget* parent);

// A digit display of the live views showing text ("0" at first).
QLCDNumber* NewDigitBox(QWidget* parent);
// A row of a live view in grid: name, digit display and unit (none when
// null) from column on.
void AddValueRow(QGridLayout* grid, int row, int column, QLabel* name, QLCDNumber* digit, QLabel* unit);
// The live views' math part: the values of the math channels in the first
// `rows` boxes and the math registers that hold a number, on a device with
// math channels.
void ShowMathValues(const RealTimeRecord& live, const DeviceState& device, int rows,
                    const QList<QLCDNumber*>& channelBoxes, const QList<QLCDNumber*>& registerBoxes);
// The device clock on label, when the tick read it.
void ShowDeviceClock(const LivePoller::Tick& tick, const DeviceState& device, QLabel* label);
// Shows a text on a digit display; DigitText gives it back.
void SetDigitText(QLCDNumber* box, const QString& text);
QString DigitText(const QLCDNumber* box);
