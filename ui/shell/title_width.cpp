#include "shell/title_width.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <cmath>
#include <QGridLayout>
#include <QLayout>
#include <QPointer>
#include <QSpacerItem>
#include <QWidget>

namespace {

// Watches one dialog's title and keeps its width up to it. A child of the
// dialog: it goes with it.
class TitleWidthKeeper : public QObject {
public:
    explicit TitleWidthKeeper(QWidget* dialog) : QObject(dialog), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("TitleWidthKeeper"));
        dialog->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog
            && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const int width = TitleMinimumWidth(m_dialog->windowTitle());
        QLayout* layout = m_dialog->layout();
        if (!layout) {
            m_dialog->setMinimumWidth(std::max(m_dialog->minimumWidth(), width));
            return;
        }
        const QMargins margins = layout->contentsMargins();
        const int inner = std::max(0, width - margins.left() - margins.right());
        // A message box lays itself out anew when its icon or texts change:
        // the spacer then went with the old layout.
        if (!m_spacer || m_layout != layout) {
            m_layout = layout;
            m_spacer = new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            if (auto* grid = qobject_cast<QGridLayout*>(layout))
                grid->addItem(m_spacer, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
            else if (auto* box = qobject_cast<QBoxLayout*>(layout))
                box->addSpacerItem(m_spacer);
            else
                layout->addItem(m_spacer);
        } else {
            m_spacer->changeSize(inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        }
        layout->invalidate();
        layout->activate();
    }

    QWidget* m_dialog;
    QPointer<QLayout> m_layout;
    QSpacerItem* m_spacer = nullptr;   // owned by m_layout
};

}  // namespace

int TitleMinimumWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    // The fractional advance, rounded up, and a little air: a title drawn in
    // exactly its rounded width is already cut by some frames.
    constexpr int TextPadding = 4;
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(title))) + TextPadding + TitleFrameAllowance;
}

void KeepTitleWhole(QWidget* dialog)
{
    if (!dialog || dialog->findChild<QObject*>(QStringLiteral("TitleWidthKeeper"), Qt::FindDirectChildrenOnly))
        return;
    new TitleWidthKeeper(dialog);
}

std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(icon, title, text, buttons, parent);
    KeepTitleWhole(box.get());
    return box;
}

QMessageBox::StandardButton ExecMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons, QWidget* parent)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(icon, title, text, buttons, parent);
    return QMessageBox::StandardButton(box->exec());
}
