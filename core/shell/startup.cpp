/*
 * Runs the program's start, its exit and the model switch as fixed sequences, reaching windows and
 * pages through optional hooks. Startup settles the language first, then the model, then the store
 * contents and last the pages, since each stage uses what the one before it left. The free
 * functions at the end turn stored text into values and back, so what Exit writes can be read by
 * the next Startup.
 */
#include "shell/startup.h"

#include <limits>

namespace {

const QString kUniversalNotice = QStringLiteral(
    "Esta version del configurador es universal. Seleccione en 'Dispositivo' el modelo que desea "
    "configurar.");
const QString kUniversalTitle = QStringLiteral("Seleccion del modelo");
const QString kDefaultModel = QStringLiteral("Bravik RX5");

// Invoking an empty std::function throws std::bad_function_call, so the hooks without a result go
// through this test. Arguments are evaluated even when the hook is empty.
template <typename F, typename... Args>
void call(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

}  // namespace

AppShell::AppShell(SettingsStore& settings, UserPrompts& prompts, Lang& lang, ModelState& model,
                   DeviceState& device)
    : m_settings(settings), m_prompts(prompts), m_lang(lang), m_model(model), m_device(device)
{
}

void AppShell::Startup(const QString& commandLine)
{
    // A missing or damaged language file only leaves the texts in Spanish.
    m_lang.Init(langFile);

    const QString language = m_settings.value(QLatin1String(SettingLanguage));
    const QString port = m_settings.value(QLatin1String(SettingComPort));
    if (language.isEmpty() || port.isEmpty()) {
        // Either value missing counts as a first run. The number written here only marks the run
        // as done: PortToShow yields no port for bare digits.
        m_settings.setValue(QLatin1String(SettingComPort), QStringLiteral("1"));
        call(hooks.askLanguage);
        m_settings.setValue(QLatin1String(SettingLanguage), QString::number(m_lang.LangSel));
    } else {
        m_lang.LangSel = LanguageFromSetting(language);
    }
    call(hooks.languageChosen);

    QString target = m_settings.value(QLatin1String(SettingTarget));
    if (target.isEmpty()) {
        m_prompts.message(m_lang.Translate(kUniversalTitle), m_lang.Translate(kUniversalNotice));
        target = kDefaultModel;
    }
    // An unknown name selects no model; the model choice shown below lets
    // the user pick one.
    TargetDeviceChange(target);

    // Defaults go in before the file is read; clearing later would wipe the restored values. Pages
    // are created after both, so they show the final store.
    call(hooks.clearAllPages);

    const std::optional<QString> file = CommandLineConfigFile(commandLine);
    if (file) {
        m_device.ConfigFileName = *file;
        call(hooks.restoreConfigFile, *file, false);
    }

    call(hooks.createPages);
    call(hooks.showModelChoice);
    if (file)
        call(hooks.showHub);
}

void AppShell::Exit()
{
    const std::optional<QString> item = hooks.selectedPortItem ? hooks.selectedPortItem() : std::nullopt;
    // With no port selected (none was found) the stored port stays as it was,
    // so the next start is not taken for a first run.
    if (item && !item->isEmpty())
        m_settings.setValue(QLatin1String(SettingComPort), ComPortSetting(*item));
    // The leading blank does no harm on the next start: LanguageFromSetting skips it, so " 3" and
    // "3" both give 3.
    m_settings.setValue(QLatin1String(SettingLanguage), BlankNumberText(m_lang.LangSel));
    call(hooks.endLink);
}

bool AppShell::TargetDeviceChange(const QString& model)
{
    // The model state changes first because the hooks and the caption below read it.
    const bool accepted = m_model.TargetDeviceChange(model);
    call(hooks.rebuildTree);
    call(hooks.loadMaskSelection);
    call(hooks.setCaption, m_model.caption());
    return accepted;
}

std::optional<QString> CommandLineConfigFile(const QString& commandLine)
{
    const QString line = commandLine.trimmed();
    if (line.isEmpty())
        return std::nullopt;
    // The length test keeps a lone quote, which would match as both first and last character, from
    // being treated as a pair.
    if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"'))
        return line.mid(1, line.size() - 2);
    return line;
}

int16_t LanguageFromSetting(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        any = true;
        // Stopping here keeps the multiplication from overflowing on long input. 32768 is let
        // through because "-32768" is valid; without the minus sign the range check below turns it
        // into 0.
        if (value > std::numeric_limits<int16_t>::max() + 1LL)
            return 0;
    }
    if (!any)
        return 0;
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return 0;
    return int16_t(value);
}

QString BlankNumberText(int value)
{
    return value >= 0 ? QLatin1Char(' ') + QString::number(value) : QString::number(value);
}

QString ComPortSetting(const QString& portItem)
{
    if (portItem.startsWith(QLatin1String("COM")))
        return portItem.mid(3, 3);
    return portItem;
}

std::optional<QString> PortToShow(const QString& storedComPort)
{
    const QString port = storedComPort.trimmed();
    if (port.isEmpty())
        return std::nullopt;
    // One character other than a digit is enough to make it a port name: "/dev/ttyS0" is returned,
    // while " 7" is trimmed to "7" and gives no value.
    for (QChar c : port)
        if (!(c >= u'0' && c <= u'9'))
            return port;
    return std::nullopt;
}
