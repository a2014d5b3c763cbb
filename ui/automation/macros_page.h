#pragma once

#include "shell/config_page.h"

class ApplicationShell;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The macro and equation pool: the list of pool lines, the boxes that
// compose a line (number, name, command or expression), the add, add
// equation and remove buttons and the room left of the device's 1024
// characters. The list is stored into the pool after every add and remove
// and when the page is left.
class MacrosPage : public ConfigPage {
    Q_OBJECT
public:
    explicit MacrosPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    // At start-up the captions are written again with the data.
    void Form_Load() override { LoadText(); LoadData(); }
    void LoadData() override;
    // The list into the pool (lines 0..55, packed) when it differs from it.
    void StoreData() override;

    void AddBut_Click();
    void AddEqBut_Click();
    void DelBut_Click();
    // The selected line back into the boxes; the list is not changed.
    void MacroPool_DblClick();

    QLabel* Titulo = nullptr;
    QPushButton* Help = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* MacroNum = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* MacroName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* MacroCommand = nullptr;
    QPushButton* AddBut = nullptr;
    QPushButton* AddEqBut = nullptr;
    QPushButton* DelBut = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* FreeMem = nullptr;
    QListWidget* MacroPool = nullptr;

private:
    QStringList lines() const;
    void UpdateFreeMemory();
    // The pool holds its 56 lines: says so.
    bool poolFull();
    // Appends a line and stores the list; warns when the lines no longer
    // fit the device's room.
    void append(const QString& line);
    void message(const QString& text);
    QString caption(const QString& spanish) const;

    ApplicationShell& m_shell;
};

// Creates the pool page, puts it into the main window and registers it for
// the tree node "Macros".
MacrosPage* InstallMacrosPage(ApplicationShell& shell);
