/*
 * Supplies the texts and list positions that the expansion page shows, turning stored values that
 * fit no list item into something displayable without changing them.
 */
#include "expansion/e_modular_view.h"

#include "shell/text_forms.h"

namespace E_Modular {

QStringList ModeCaptions()
{
    // The position of a caption is the mode number, so the order must follow ChannelMode.
    return {QStringLiteral("NO HABIL."), QStringLiteral("ENTRADA DIGITAL"), QStringLiteral("CAUDALIMETRO"),
            QStringLiteral("CONTADOR"), QStringLiteral("ENTRADA ANALOG."), QStringLiteral("SALIDA DIGITAL")};
}

QStringList AddressItems()
{
    QStringList items;
    for (int k = 0; k < AddressCount; ++k)
        items << QString::number(k, 16).toUpper();
    return items;
}

int ListItemOf(int value, int count)
{
    return value >= 0 && value < count ? value : -1;
}

int ViewOfMode(int mode)
{
    // Mode 9 has no item among the six, so ListItemOf gives -1 and the result is ModeOff.
    return ListItemOf(mode, ModeCount) < 0 ? ModeOff : mode;
}

QString HelpTopicOfView(int view)
{
    static const char* const topics[ModeCount] = {"ExpNone", "ExpDigital", "ExpFlow",
                                                  "ExpCounter", "ExpAnalog", "ExpDigOut"};
    // Going through ViewOfMode keeps the index inside the table; an unknown view gets "ExpNone".
    return QString::fromLatin1(topics[ViewOfMode(view)]);
}

QString ChannelTitle(int channel, const TranslateFn& translate)
{
    return TranslateWith(translate, QStringLiteral("CANAL ")) + BlankNumber(channel);
}

QString OutputCommandText(int channel, const TranslateFn& translate)
{
    // Kept out of the translated captions, so a translation cannot alter the command itself.
    // Channel 12 gives "EXP12=1" and "EXP12=1,T=5".
    const QString exp = QStringLiteral("EXP") + QString::number(channel);
    const QString nl = QStringLiteral("\n");
    return TranslateWith(translate, QStringLiteral("Comandos disponibles para esta salida:")) + nl
        + TranslateWith(translate, QStringLiteral("Activar salida: ")) + exp + QStringLiteral("=1") + nl
        + TranslateWith(translate, QStringLiteral("Desactivar salida: ")) + exp + QStringLiteral("=0") + nl
        + TranslateWith(translate, QStringLiteral("Activar salida 5 segundos: ")) + exp
        + QStringLiteral("=1,T=5");
}

} // namespace E_Modular
