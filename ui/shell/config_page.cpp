#include "shell/config_page.h"

#include "settings/device_text.h"
#include "shell/main_window.h"
#include "shell/text_forms.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QUrl>
#include <algorithm>

namespace {

// What watches a box's text under its field's rule, so that the page can
// have the text shown now judged again (ConfigPage::judgeShownTexts).
class BoxJudge : public QObject {
public:
    explicit BoxJudge(QLineEdit* box) : QObject(box) { setObjectName(QString::fromLatin1(BoxJudgeName)); }
    // The box's text judged as it stands, with its typing state.
    virtual void judge() = 0;
    static constexpr const char* BoxJudgeName = "boxJudge";
};

// Shows the verdict of a rule on the box whenever its text changes.
class RuleJudge : public BoxJudge {
public:
    RuleJudge(QLineEdit* box, std::function<FieldVerdict(QStringView)> rule)
        : BoxJudge(box), m_box(box), m_rule(std::move(rule))
    {
        connect(box, &QLineEdit::textChanged, this, &RuleJudge::judge);
        judge();
    }
    void judge() override { ShowFieldVerdict(m_box, m_rule(m_box->text())); }

private:
    QLineEdit* m_box;
    std::function<FieldVerdict(QStringView)> m_rule;
};

// Keeps a device text box free of characters that cannot travel: the text
// last accepted is put back when an edit adds such a character.
class DeviceFieldGuard : public BoxJudge {
public:
    DeviceFieldGuard(QLineEdit* box, int (*faults)(QStringView), std::function<bool(const QString&)> valid)
        : BoxJudge(box), m_box(box), m_faults(faults), m_valid(std::move(valid)), m_accepted(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, &DeviceFieldGuard::changed);
        paint(m_accepted);
    }

    // What the box holds was accepted: a refused character's red goes.
    void judge() override
    {
        m_accepted = m_box->text();
        paint(m_accepted);
    }

private:
    void changed(const QString& text)
    {
        if (m_reverting)
            return;
        // Text set by the program (LoadData) is shown as it is, red when it
        // cannot travel; only what the user types is refused.
        const int faults = m_faults(text);
        if (!m_box->isModified() || faults == 0 || faults <= m_faults(m_accepted)) {
            m_accepted = text;
            paint(text);
            return;
        }
        const int cursor = m_box->cursorPosition() - int(text.size() - m_accepted.size());
        m_reverting = true;
        m_box->setText(m_accepted);
        m_box->setModified(true);
        m_reverting = false;
        m_box->setCursorPosition(qBound(0, cursor, int(m_accepted.size())));
        // The refused character is shown red for a moment; what the box
        // holds is the text accepted before it.
        PaintInvalid(m_box, true);
    }

    // Red while the text cannot travel or breaks the field's own rule.
    void paint(const QString& text)
    {
        ShowFieldVerdict(m_box, VerdictOf(m_faults(text) == 0 && (!m_valid || m_valid(text))));
    }

    QLineEdit* m_box;
    int (*m_faults)(QStringView);
    std::function<bool(const QString&)> m_valid;
    QString m_accepted;
    bool m_reverting = false;
};

} // namespace

ConfigPage::ConfigPage(QWidget* parent) : QWidget(parent) {}

ConfigPage::~ConfigPage() = default;

void ConfigPage::ChangeIndex(int16_t /*newIndex*/)
{
    StoreData();
    LoadData();
}

void ConfigPage::Form_Load()
{
    LoadData();
}

void ConfigPage::OutsideStateChanged()
{
    if (!shownUnderOtherState())
        return;
    // What the user typed and its field refuses cannot be stored: it is
    // given back to its box as typed once the store is shown again.
    QList<std::pair<QPointer<QLineEdit>, QString>> refused;
    for (const QPointer<QWidget>& box : m_typedInvalid)
        if (auto* edit = qobject_cast<QLineEdit*>(box.data()))
            refused.append({edit, edit->text()});
    StoreData();
    forgetTypedFields();
    showStoreAgain();
    for (const auto& [box, text] : refused) {
        if (!box)
            continue;
        // As typed: the box counts as edited by the user.
        box->selectAll();
        box->insert(text);
    }
    judgeShownTexts();
}

bool IsCurrentPage(MainWindow& window, QWidget* page)
{
    QMdiSubWindow* sub = window.pageWindow(page);
    return sub && !sub->isHidden() && window.mdiArea()->currentSubWindow() == sub;
}

namespace {

const QColor InvalidColour(255, 0, 0);

ConfigPage* PageOf(QWidget* box)
{
    for (QWidget* w = box; w; w = w->parentWidget())
        if (auto* page = qobject_cast<ConfigPage*>(w))
            return page;
    return nullptr;
}

} // namespace

QString CaptionText(const QString& label)
{
    QString text = label.trimmed();
    if (text.startsWith(QLatin1String("-->")))
        text = text.mid(3).trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.simplified();
}

QString EquivalentCaption(const QString& equivalentLabel, const QString& rowLabel)
{
    return CaptionText(equivalentLabel) + QStringLiteral(" (") + CaptionText(rowLabel) + QLatin1Char(')');
}

QString ConfigPage::currentElement() const
{
    const auto* heading = findChild<QLabel*>(QStringLiteral("Titulo"));
    return heading && !heading->text().isEmpty() ? heading->text() : windowTitle();
}

QString ConfigPage::fieldElement(const QWidget* box) const
{
    const QVariant element = box->property("fieldElement");
    return (element.isValid() ? element.toString() : currentElement()).simplified();
}

QString ConfigPage::fieldName(const QWidget* box) const
{
    const QString caption = CaptionText(box->accessibleName().isEmpty() ? box->objectName() : box->accessibleName());
    const QString element = fieldElement(box);
    return element.isEmpty() ? caption : element + QStringLiteral(": ") + caption;
}

QStringList ConfigPage::InvalidFieldNames() const
{
    QStringList names;
    for (const QPointer<QWidget>& box : m_typedInvalid)
        if (box && box->isEnabled())
            names << fieldName(box);
    return names;
}

void ConfigPage::noteField(QWidget* box, bool typedInvalid)
{
    m_typedInvalid.removeAll(QPointer<QWidget>(box));
    m_typedInvalid.removeAll(QPointer<QWidget>());
    if (typedInvalid)
        m_typedInvalid.append(box);
}

void ConfigPage::forgetTypedFields()
{
    m_typedInvalid.clear();
}

void ConfigPage::judgeShownTexts()
{
    const QList<QObject*> judges = findChildren<QObject*>(QString::fromLatin1(BoxJudge::BoxJudgeName));
    for (QObject* judge : judges)
        if (auto* j = dynamic_cast<BoxJudge*>(judge))
            j->judge();
}

void ShowFieldVerdict(QWidget* box, FieldVerdict verdict)
{
    PaintInvalid(box, verdict != FieldVerdict::Valid);
    const auto* edit = qobject_cast<QLineEdit*>(box);
    const bool typed = edit && edit->isModified();
    if (ConfigPage* page = PageOf(box))
        page->noteField(box, typed && verdict == FieldVerdict::Invalid);
}

void WatchField(QLineEdit* box, std::function<FieldVerdict(QStringView)> rule)
{
    new RuleJudge(box, std::move(rule));
}

bool IsShownRed(const QWidget* box)
{
    return box->palette().color(QPalette::Base) == InvalidColour;
}

void PaintInvalid(QWidget* box, bool invalid)
{
    QPalette palette = box->palette();
    const QColor wanted = invalid ? InvalidColour : QPalette().color(QPalette::Base);
    if (palette.color(QPalette::Base) == wanted)
        return;
    palette.setColor(QPalette::Base, wanted);
    box->setPalette(palette);
}

void GuardDeviceFieldText(QLineEdit* box, std::function<bool(const QString&)> valid)
{
    new DeviceFieldGuard(box, DeviceFieldTextFaults, std::move(valid));
}

void GuardDeviceText(QLineEdit* box, int (*faults)(QStringView))
{
    new DeviceFieldGuard(box, faults, {});
}

namespace {
constexpr const char* TypingLimitProperty = "typingLimit";
}

void SetTypingLimit(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    box->setProperty(TypingLimitProperty, maxLength);
}

void ShowBoxText(QLineEdit* box, const QString& text)
{
    const int limit = box->property(TypingLimitProperty).toInt();
    if (limit > 0)
        box->setMaxLength(std::max<int>(limit, int(text.size())));
    box->setText(text);
}

void ShowHelpPage(const QString& topic, int16_t language, UserPrompts& prompts, const TranslateFn& translate,
                  const QString& title)
{
    const std::optional<QString> path = HelpPagePath(QCoreApplication::applicationDirPath(), topic, language);
    if (!path) {
        prompts.message(title, TranslateWith(translate, QString::fromLatin1(HelpNotAvailableText)));
        return;
    }
    // A page that is missing, or that no browser would open, is said so
    // here rather than only on the console.
    if (!QFileInfo::exists(*path)) {
        prompts.message(title, TranslateWith(translate, QStringLiteral("No se encuentra la pagina de ayuda "))
                                   + QDir::toNativeSeparators(*path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(*path)))
        prompts.message(title, TranslateWith(translate, QStringLiteral("No se ha podido abrir la pagina de ayuda "))
                                   + QDir::toNativeSeparators(*path));
}
