/*
 * Gives the service tools their shared plumbing: registration as pages that learn when they become
 * active, and small widgets and update helpers for the live views. A tool's page is shown and
 * hidden through the navigation table, while window activation arrives from the MDI area, and both
 * paths meet in one shared flag so that each change is reported once. The display helpers change a
 * box or label only when there is a new value, so the last one stays visible otherwise.
 */
#include "tools/tool_window.h"

#include "link/device_features.h"
#include "shell/device_state.h"
#include "shell/main_window.h"
#include "shell/store_settings.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLCDNumber>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressBar>
#include <memory>

QMdiSubWindow* AddToolWindow(MainWindow& window, NavPageTable& table, NavPage id, QWidget* tool,
                             std::function<void(bool)> activeChanged)
{
    QMdiSubWindow* sub = window.addPage(tool);
    // The flag and the callback are shared because three lambdas use them after this function has
    // returned.
    auto active = std::make_shared<bool>(false);
    auto changed = std::make_shared<std::function<void(bool)>>(std::move(activeChanged));
    // With tool as the context object, the connection ends when the tool is destroyed. A null
    // window leaves the flag alone, so the tool still counts as active when no child window is.
    QObject::connect(window.mdiArea(), &QMdiArea::subWindowActivated, tool, [sub, active, changed](QMdiSubWindow* now) {
        if (now == sub && !*active) {
            *active = true;
            (*changed)(true);
        } else if (now != sub && now && *active) {
            *active = false;
            (*changed)(false);
        }
    });
    MainWindow* w = &window;
    // The flag is cleared and the tool told before the page is hidden, so an activation signal
    // caused by hiding finds it already inactive and does not report twice.
    table.setPage(id, {[w, tool, active, changed] {
                           if (*active) {
                               *active = false;
                               (*changed)(false);
                           }
                           w->hidePage(tool);
                       },
                       {},
                       [w, tool, sub, active, changed] {
                           w->showPage(tool);
                           // Shown again while still the active window:
                           // activation does not come a second time.
                           if (!*active && w->mdiArea()->activeSubWindow() == sub) {
                               *active = true;
                               (*changed)(true);
                           }
                       }});
    return sub;
}

LedLight::LedLight(QWidget* parent) : QWidget(parent)
{
    setFixedSize(14, 14);
}

void LedLight::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void LedLight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    // Only state 3 is lit; any other value paints dark.
    painter.setBrush(m_state == 3 ? QColor(40, 210, 40) : QColor(30, 70, 30));
    painter.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
}

QLabel* NewToolTitle(const QString& text, QWidget* parent)
{
    QLabel* title = PageTitle(parent);
    title->setText(text);
    return title;
}

QProgressBar* NewTransferBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // A range of 0 to 0 would make Qt show a busy animation; 0 to 1 at value 0 stays empty.
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

std::function<QString(const QString& filter)> OpenFileDialog(QWidget* parent)
{
    return [parent](const QString& filter) { return QFileDialog::getOpenFileName(parent, QString(), QString(), filter); };
}

QLCDNumber* NewDigitBox(QWidget* parent)
{
    auto* box = new QLCDNumber(parent);
    // Nine digits of a readable size: a total, a flow or "-1234.567".
    box->setDigitCount(9);
    box->setSegmentStyle(QLCDNumber::Flat);
    box->setFixedSize(108, 22);
    SetDigitText(box, QStringLiteral("0"));
    return box;
}

// Takes up to three grid columns: with column 3, the name goes to 3, the digits to 4 and the unit
// to 5.
void AddValueRow(QGridLayout* grid, int row, int column, QLabel* name, QLCDNumber* digit, QLabel* unit)
{
    grid->addWidget(name, row, column);
    grid->addWidget(digit, row, column + 1);
    if (unit)
        grid->addWidget(unit, row, column + 2);
}

void ShowMathValues(const RealTimeRecord& live, const DeviceState& device, int rows,
                    const QList<QLCDNumber*>& channelBoxes, const QList<QLCDNumber*>& registerBoxes)
{
    if (!device.ReportsFeature(DeviceFeature::MathChannels))
        return;
    // channelBoxes must hold at least rows entries, and registerBoxes eight. A register without a
    // number keeps the text its box had.
    for (int i = 0; i < rows; ++i)
        SetDigitText(channelBoxes[i], LiveNumber(live.MathValues[i]));
    for (int i = 0; i < 8; ++i)
        if (const std::optional<QString> value = MathRegisterText(live.MathResults[i]))
            SetDigitText(registerBoxes[i], *value);
}

void ShowDeviceClock(const LivePoller::Tick& tick, const DeviceState& device, QLabel* label)
{
    if (tick.clockRead)
        if (const std::optional<QString> line = ClockLine(device.DeviceClock))
            label->setText(*line);
}

void SetDigitText(QLCDNumber* box, const QString& text)
{
    // QLCDNumber does not give back the text it was shown, so a property keeps it for DigitText. A
    // box filled by calling display directly would leave that property stale.
    box->setProperty("digitText", text);
    box->display(text);
}

QString DigitText(const QLCDNumber* box)
{
    return box->property("digitText").toString();
}
