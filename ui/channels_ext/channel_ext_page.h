#pragma once

#include "shell/config_page.h"

#include <QList>
#include <cstdint>
#include <span>

class ApplicationShell;
struct ConfigStore;
struct ModelState;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// What the math, 1-Wire, auxiliary-input and MODBUS pages share around their
// alarm panel: the channel shown (Index), the title, the layout (channel
// fields above, the panel below), the boxes and option groups they are built
// from, and the change of channel.
class ChannelExtPage : public ConfigPage {
    Q_OBJECT
public:
    ChannelExtPage(ApplicationShell& shell, const char* objectName, QWidget* parent = nullptr);

    // Stores the channel shown, then shows channel newIndex (captions, data,
    // slot 0 of the panel).
    void ChangeIndex(int16_t newIndex) override;
    // Created pages run this once the store holds its defaults.
    void Form_Load();

    int16_t index() const { return Index; }
    QLabel* Titulo = nullptr;

protected:
    ConfigStore& store();
    const ModelState& model() const;
    QString translated(const QString& spanish) const;
    QString translated(const char* spanish) const;

    // The grid of the channel fields, above the panel.
    QGridLayout* fields() const { return m_fields; }
    // Where the page puts its alarm panel.
    QVBoxLayout* panelArea() const { return m_panelArea; }

    // A text box travelling to the device: refused characters, a maximum
    // length, its field caption as accessible name (set by LoadText).
    QLineEdit* textBox(const char* name, int maxLength);
    // A number box, painted red while its text is not a number of its kind
    // ("float" or "int").
    QLineEdit* numberBox(const char* name, int maxLength, const char* kind);
    // A frame holding one widget, captioned by LoadText.
    QGroupBox* frame(const char* name, QWidget* content);
    // Exclusive option buttons, ids 0.. in order, in a frame of their own.
    QButtonGroup* optionGroup(QGroupBox* frame, const QList<QAbstractButton*>& buttons, bool vertical = false);
    // Selects option id, or no option at all for -1.
    static void selectOption(QButtonGroup* group, int id);

    // Stores a number box into its field when its text converts; paints it.
    template <typename T>
    void storeNumber(QLineEdit* box, T& field);

    ApplicationShell& m_shell;
    int16_t Index = 0;

private:
    QGridLayout* m_fields = nullptr;
    QVBoxLayout* m_panelArea = nullptr;
};

// Paints a number box by its kind ("float", "int").
void CheckNumberBox(QLineEdit* box, const char* kind);
