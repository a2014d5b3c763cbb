#pragma once

#include "shell/field_rules.h"
#include "shell/nav_tree.h"
#include "shell/prompts.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class MainWindow;
class QLineEdit;

// A configuration page: a borderless child window of the main window whose
// controls are a working copy of one part of the configuration store. The
// store is the master copy: the page copies its controls into the store with
// StoreData at fixed moments (leaving the page, ChangeIndex, a file save)
// and shows the store again with LoadData whenever the store changed behind
// it (Clear, a download, an opened file). The application shell holds the
// pages and makes those calls (ApplicationShell::addConfigPage).
class ConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigPage(QWidget* parent = nullptr);
    ~ConfigPage() override;

    // Captions through the translation table; run when the page is created.
    virtual void LoadText() = 0;
    // Stores the element shown, then shows element newIndex. Single-record
    // pages ignore the index: StoreData, then LoadData.
    virtual void ChangeIndex(int16_t newIndex);
    // Store to controls; changes nothing in the store.
    virtual void LoadData() = 0;
    // Controls to store; a value that does not convert leaves its field.
    virtual void StoreData() = 0;

    // The page's first load at start-up, once the store holds its defaults:
    // by default LoadData.
    virtual void Form_Load();

    // State outside the store that the page's show and store routines read
    // (the device's features, the link, the model) may have changed. A page
    // shown under other state than now stores its controls under the state
    // it was shown with, so that a store with no typing gives back the store
    // it was shown from and typing keeps the meaning it was typed with, then
    // shows the store again under the state of now. A box the user typed and
    // its field refuses keeps the text typed. A page whose routines read no
    // such state, or read it as it was, changes nothing.
    void OutsideStateChanged();

    // The boxes of this page whose text the user typed and their field's
    // rule refuses now (ShowFieldVerdict), each named "element: caption".
    // A file save or an upload is refused while any page the model shows
    // names one. A disabled box is not named.
    QStringList InvalidFieldNames() const;
    // The element a box belongs to, as the page shows it now ("Grupo 1",
    // "Temporizador ciclico 4", "Canal de expansion 5"): the box's
    // "fieldElement" property when set, else currentElement().
    QString fieldElement(const QWidget* box) const;
    // The page and element it shows: by default its heading ("Titulo":
    // "Configuracion canal MODBUS  4"), else its window title.
    virtual QString currentElement() const;
    // The name of a box in a refusal: fieldElement(box) and its caption
    // (accessible name, else object name) without the ":" of a label.
    QString fieldName(const QWidget* box) const;

    // Records what a box's rule says now: typed and invalid, it is named by
    // InvalidFieldNames; otherwise (valid, marked, or shown by the program)
    // it is forgotten.
    void noteField(QWidget* box, bool typedInvalid);
    // Forgets every typed box (the store was shown again as a whole).
    void forgetTypedFields();
    // Every watched box (WatchField, GuardDeviceFieldText, GuardDeviceText)
    // judges the text it shows again. After LoadData has shown the store,
    // a red mark left from typing goes even where the text shown is the one
    // typed, which sets no text change off.
    void judgeShownTexts();

protected:
    // Whether the outside state the page was last shown under (remembered
    // where it shows the store) differs from now. False by default: the
    // page reads no such state.
    virtual bool shownUnderOtherState() const { return false; }
    // Shows the store again under the state of now, the element and slot
    // shown kept: by default LoadData.
    virtual void showStoreAgain() { LoadData(); }

private:
    QList<QPointer<QWidget>> m_typedInvalid;
};

// The page's window is the main window's current page.
bool IsCurrentPage(MainWindow& window, QWidget* page);

// Paints a box red, or back in the window colour. Only a colour: whether a
// box blocks anything is its field rule's verdict (ShowFieldVerdict).
void PaintInvalid(QWidget* box, bool invalid);
// Whether the box is painted red.
bool IsShownRed(const QWidget* box);

// Shows a field rule's verdict on its box: red unless valid. A line edit
// the user typed into (modified since the program last set its text) whose
// verdict is invalid is noted on its page, which names it before a save or
// an upload; a text set by the program (LoadData) never is.
void ShowFieldVerdict(QWidget* box, FieldVerdict verdict);
// Shows the verdict of rule on the box whenever its text changes, and now.
void WatchField(QLineEdit* box, std::function<FieldVerdict(QStringView)> rule);
// A label's caption as the name of its field: blanks, a leading "-->" and a
// trailing ":" left out ("--> Equivalencia:" gives "Equivalencia").
QString CaptionText(const QString& label);
// The caption of a scale's equivalent box, named after its own label and
// the row it stands in: "Equivalencia en unidad ingenieria (Inicio escala)".
QString EquivalentCaption(const QString& equivalentLabel, const QString& rowLabel);

// A text box whose text travels in one field of a device statement: a typed
// character that cannot travel ("," CR LF and other control characters) is
// refused, and the box turns red; it stays red while its text holds such
// characters (set from a file). A box's maximum length is set by the page.
// valid, when given, is a further rule of the field (a telephone number):
// a text it refuses is kept as typed but painted red.
void GuardDeviceFieldText(QLineEdit* box, std::function<bool(const QString&)> valid = {});
// The same guard under another rule: faults(text) counts the characters of
// text that cannot travel (a macro body may hold "," but no "}").
void GuardDeviceText(QLineEdit* box, int (*faults)(QStringView));

// A box's typing limit: what the user may type. Text set by the program is
// never cut to it (ShowBoxText), so a longer value from a file or a device
// shows whole and is stored back unchanged.
void SetTypingLimit(QLineEdit* box, int maxLength);
// Shows text in a box with a typing limit, widening the limit for this text
// when it is longer.
void ShowBoxText(QLineEdit* box, const QString& text);

// Opens the help page of a topic in the selected language (Spanish or
// Portuguese); any other language gets the translated notice
// "Ayuda no disponible para su seleccion de idioma" titled title. A page
// that is missing or cannot be opened is named in a message.
void ShowHelpPage(const QString& topic, int16_t language, UserPrompts& prompts, const TranslateFn& translate,
                  const QString& title);
