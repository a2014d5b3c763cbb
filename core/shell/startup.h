#pragma once

#include "shell/device_state.h"
#include "shell/lang.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "shell/settings_store.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// Names of the per-user settings the shell keeps.
inline constexpr const char* SettingLanguage = "Idioma";
inline constexpr const char* SettingComPort = "ComPort";
inline constexpr const char* SettingTarget = "Target";

// What the shell asks of the windows and pages around it. Every hook may be
// left empty; an empty hook does nothing (an empty selectedPortItem counts as
// no port selected).
struct ShellHooks {
    // The parts of a model switch beyond the model state, in this order.
    std::function<void()> rebuildTree;                    // navigation tree from the new state
    std::function<void()> loadMaskSelection;              // the telephone editor refills its channel-mask list
    std::function<void(const QString& caption)> setCaption;

    // Start-up.
    std::function<void()> askLanguage;                    // modal language question; sets Lang::LangSel
    std::function<void()> languageChosen;                 // Lang::LangSel is known (read or asked)
    std::function<void()> clearAllPages;                  // Clear of every page, so the store holds defaults
    std::function<void(const QString& path, bool warn)> restoreConfigFile;  // read a configuration file
    std::function<void()> createPages;                    // the pages, built hidden, show their captions and the store
    std::function<void()> showModelChoice;                // the model choice, top-left of the client area
    std::function<void()> showHub;                        // the connection hub, top-left, over the model choice

    // Exit: text of the selected item of the hub's port list; nullopt when
    // none is selected.
    std::function<std::optional<QString>()> selectedPortItem;
    // Exit, once the settings are stored: ends the link at once, whatever
    // exchange waits on it (nothing more is sent; the port is released).
    std::function<void()> endLink;
};

// The start-up and exit of the program and the model switch, free of
// widgets: the main window supplies the hooks.
class AppShell {
public:
    AppShell(SettingsStore& settings, UserPrompts& prompts, Lang& lang, ModelState& model,
             DeviceState& device);

    ShellHooks hooks;
    // Where the language file is read from and written to.
    QString langFile = QStringLiteral("Lang.txt");

    // Runs once when the program starts, before the main window is shown:
    // loads the language file, reads the settings (asking for a language on
    // a first run), selects the model, puts defaults into the store, opens
    // the configuration file named on the command line, creates the pages and
    // shows the model choice (and the hub when a file was given).
    void Startup(const QString& commandLine);

    // Runs when the main window closes: stores the serial port and the
    // language, then ends the link. Nothing is asked; unsaved edits are not
    // kept.
    void Exit();

    // Selects the model with this display name and then rebuilds the tree,
    // refills the hub's mask list and sets the caption. A name that is not
    // one of the seven is refused and leaves the model state unchanged; the
    // tree, mask list and caption are refreshed all the same. True when the
    // name was accepted.
    bool TargetDeviceChange(const QString& model);

    SettingsStore& settings() { return m_settings; }
    UserPrompts& prompts() { return m_prompts; }
    Lang& lang() { return m_lang; }
    ModelState& model() { return m_model; }
    DeviceState& device() { return m_device; }

private:
    SettingsStore& m_settings;
    UserPrompts& m_prompts;
    Lang& m_lang;
    ModelState& m_model;
    DeviceState& m_device;
};

// The configuration file named on the command line, or nullopt when the
// command line is blank. A path between double quotes loses the two quotes;
// a path without them is taken whole.
std::optional<QString> CommandLineConfigFile(const QString& commandLine);

// The language number stored as "Idioma": a leading number, blanks before it
// allowed; 0 when there is none or it does not fit a 16-bit number.
int16_t LanguageFromSetting(const QString& text);

// A number as the exit stores it: a blank before a non-negative number
// (" 3"), the minus sign before a negative one ("-1").
QString BlankNumberText(int value);

// What "ComPort" receives at exit for the selected port item: for a "COM n"
// item the three characters that follow "COM" (" 7" for "COM 7"); any other
// item is a device name and is stored whole.
QString ComPortSetting(const QString& portItem);

// The port the hub's list shows at start-up for the stored "ComPort": the
// port last selected (a system name or a typed path). No value when nothing
// names a port: an empty value, or the bare number a first run writes or a
// "COM n" item left behind.
std::optional<QString> PortToShow(const QString& storedComPort);
