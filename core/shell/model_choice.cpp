/*
 * Lists the device models by display name and turns a choice into a model switch. Both selection
 * functions return positions in names(), matched by exact text, while change() stores the name
 * itself for initialSelection() to find later.
 */
#include "shell/model_choice.h"

ModelChoice::Texts ModelChoice::texts() const
{
    // These Spanish literals are look-up keys: altering one letter loses its translation, and
    // Translate may append the new text to the language file.
    Lang& lang = m_shell.lang();
    return {
        lang.Translate(QStringLiteral(
            "Esta version del configurado es universal, por favor seleccione el dispositivo que "
            "desea configurar")),
        lang.Translate(QStringLiteral("No se puede cambiar de dispositivo mientras hay una conexion en curso")),
        lang.Translate(QStringLiteral("Cambiar")),
    };
}

QStringList ModelChoice::names()
{
    // Position 0, here RX5, is also the fallback when a stored name matches nothing.
    static const ModelIndex order[] = {RX5, RX6, PVA410, J400, J400Modbus, VE, VF};
    QStringList list;
    for (ModelIndex i : order)
        list << QString::fromLatin1(ModelTable()[i].displayName);
    return list;
}

int ModelChoice::initialSelection() const
{
    const qsizetype found = names().indexOf(m_shell.settings().value(QLatin1String(SettingTarget)));
    return found < 0 ? 0 : int(found);
}

int ModelChoice::currentSelection() const
{
    const qsizetype found = names().indexOf(m_shell.model().CurrentModelName);
    return found < 0 ? initialSelection() : int(found);
}

bool ModelChoice::change(const QString& name)
{
    if (!changeAllowed())
        return false;
    // Must precede the SourceModel update, which reads CurrentModelName after the switch.
    if (!m_shell.TargetDeviceChange(name))
        return false;
    m_shell.settings().setValue(QLatin1String(SettingTarget), name);
    // The user's choice converts a configuration read from a device or a
    // file; defaults follow the selected model anyway.
    if (m_store && !m_store->SourceModel.isEmpty())
        m_store->SourceModel = m_shell.model().CurrentModelName;
    return true;
}
