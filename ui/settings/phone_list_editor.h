#pragma once

#include "settings/phone_list.h"

#include <QGroupBox>
#include <QStringList>
#include <cstdint>
#include <optional>

class ApplicationShell;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Lista telefonos autorizados": the general page's list of authorised
// telephones and the editor that adds, edits and removes its entries. The
// rules live in phone_list.h; this frame only copies its controls to and
// from them. The page shows the list from the store and stores it back.
class PhoneListEditor : public QGroupBox {
    Q_OBJECT
public:
    explicit PhoneListEditor(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText();
    // Refills the channel-mask list for the selected model (drops the
    // selection).
    void LoadMaskSelection();
    // The page's first load: the mask controls follow the check box, and the
    // editor offers the default priority and privilege.
    void Form_Load();

    // The entries as the list shows them, and showing them.
    QStringList entries() const;
    void showEntries(const QStringList& entries);
    // Selects the first entry, when there is one (after a file was opened).
    void selectFirstEntry();

    // Button handlers (also driven by the tests).
    void Anadir_Click();
    void Borrar_Click();
    void ListaTlf_DblClick();

    QListWidget* ListaTlf = nullptr;
    QLineEdit* NewTlf = nullptr;
    QComboBox* PrioBox = nullptr;
    QComboBox* Privilegios = nullptr;
    QCheckBox* CheckMask = nullptr;
    QRadioButton* MaskInclude = nullptr;
    QRadioButton* MaskExclude = nullptr;
    QListWidget* MaskSelection = nullptr;
    QPushButton* Anadir = nullptr;
    QPushButton* Borrar = nullptr;

private:
    void CheckMask_Click();
    PhoneEditor currentEditor() const;
    void showEditor(const PhoneEditor& editor);
    void resetEditor();
    void checkPhoneList();
    QString tr(const QString& text) const;

    ApplicationShell& m_shell;
    QStringList m_maskItems;
    // A priority or privilege of the entry being edited that no item offers.
    std::optional<int16_t> m_keptPriority;
    std::optional<int16_t> m_keptPrivilege;
    std::optional<int16_t> m_keptMaskMode;

    QLabel* m_label8 = nullptr;
    QLabel* m_label10 = nullptr;
    QLabel* m_label11 = nullptr;
    QLabel* m_label13 = nullptr;
};
