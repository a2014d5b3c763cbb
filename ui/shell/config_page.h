#pragma once

#include "shell/nav_tree.h"
#include "shell/prompts.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class MainWindow;
class QLineEdit;
class QMdiSubWindow;

// A configuration page: a borderless child window of the main window whose
// controls are a working copy of one part of the configuration store. The
// store is the master copy: the page copies its controls into the store with
// StoreData at fixed moments (leaving the page, ChangeIndex, a file save)
// and shows the store again with LoadData whenever the store changed behind
// it (Clear, a download, an opened file).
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

    // Leaving the page (another page becomes the active one) stores it.
    // The general page departs: it stores only through ChangeIndex, its
    // write button and a file save.
    virtual bool storesOnDeactivate() const { return true; }
    // After a successful download the page shows the new store. The voice
    // list departs: its list travels on its own.
    virtual bool reloadsAfterDownload() const { return true; }

    // The page stopped being the active page of the main window.
    void deactivated();

    // The boxes of this page painted red now (PaintInvalid), named by their
    // accessible name (the caption of their field), else their object name.
    // An upload or a file save names them instead of sending what they hold.
    QStringList InvalidFieldNames() const;

    // The pages that exist, in order of creation.
    static QList<ConfigPage*> pages();
    // LoadData on every page: after a download (the pages that take part)
    // or after a configuration file was read (every page).
    static void LoadAll(bool afterDownload);
    // StoreData on every page (before a file save).
    static void StoreAll();
};

// Puts the page into the main window (hidden, top-left corner), registers it
// for the navigation tree under id (hide; ChangeIndex; show) and runs its
// store when it stops being the active page. Returns its window.
QMdiSubWindow* AddConfigPage(MainWindow& window, NavPageTable& table, NavPage id, ConfigPage* page);

// The page's window is the main window's current page.
bool IsCurrentPage(MainWindow& window, QWidget* page);

// Paints a box red while its text is invalid, in the window colour
// otherwise (numeric boxes, texts that cannot travel to the device), and
// marks it so that its page can name it (ConfigPage::InvalidFieldNames).
void PaintInvalid(QWidget* box, bool invalid);
// Whether the box is marked invalid by PaintInvalid.
bool IsPaintedInvalid(const QWidget* box);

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
