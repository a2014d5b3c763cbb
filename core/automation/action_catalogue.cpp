/*
 * Turns action codes into list texts and descriptions, and list texts back into codes, from two
 * constant tables. The first table groups consecutive codes into families with a label, an index
 * base and a model condition; OfferedActions walks it and asks the condition for each code, while
 * UnofferedActionText uses the same labels without asking. The second table holds the descriptions
 * with ranges of its own and no model condition. Both are searched from the top and the first
 * match wins, so the order of entries matters where codes overlap. A new code needs an entry in
 * each table.
 */
#include "automation/action_catalogue.h"


namespace {

using Offered = bool (*)(const ModelState&, int index);

// One family of consecutive codes sharing a label. An entry with an index
// shows code - indexBase after its label; NoIndex shows the label alone.
struct Family {
    // Both ends belong to the family; a single code has first equal to last.
    int16_t first;
    int16_t last;
    const char* label;
    // Need not equal first: codes 126..137 count from 122 and so show 4..15, carrying on from the
    // 0..3 of codes 90..93.
    int indexBase;
    // Receives the index from indexOf, not the action code.
    Offered offered;
};

// Negative, so it cannot be confused with a real base; those in the table start at 1.
constexpr int NoIndex = -1;

bool always(const ModelState&, int) { return true; }
bool veOrVf(const ModelState& m, int) { return m.IsVE || m.IsVF; }
bool vf(const ModelState& m, int) { return m.IsVF; }
bool ve(const ModelState& m, int) { return m.IsVE; }
bool j400(const ModelState& m, int) { return m.IsJ400; }
bool modbusModels(const ModelState& m, int) { return m.IsPVA410 || m.IsJ400Modbus; }
bool probes(const ModelState& m, int) { return m.IsRX6 || m.IsRX5; }
// Leaves out the VF because code 53 has an entry of its own there; without this the code would be
// listed twice.
bool firstAnalogGroup(const ModelState& m, int) { return m.AnalogCount > 0 && !m.IsVF; }
// Code 54 has index 1 and needs an AnalogCount of at least 2; code 56 has index 3 and needs at
// least 4.
bool analogs(const ModelState& m, int index) { return m.AnalogCount > index; }
bool flows(const ModelState& m, int index) { return m.FlowCount > index; }
bool digitals(const ModelState& m, int index) { return m.DigitalCount > index; }
// The four pair entries carry no index, so each has its own function with a fixed bound. A pair is
// offered as soon as its first channel exists: a FlowCount of 3 offers codes 65 and 66 but not 67.
bool flowPair0(const ModelState& m, int) { return m.FlowCount > 0; }
bool flowPair2(const ModelState& m, int) { return m.FlowCount > 2; }
bool flowPair4(const ModelState& m, int) { return m.FlowCount > 4; }
bool flowPair6(const ModelState& m, int) { return m.FlowCount > 6; }

// In adding order (ascending code). Codes 44 and 53 have two entries whose
// conditions exclude each other.
constexpr Family Catalogue[] = {
    {1, 39, "Ejecutar macro", 1, always},
    {42, 42, "Sincronizar reloj", NoIndex, always},
    {43, 43, "Encender GSM durante 5m", NoIndex, veOrVf},
    {44, 44, "Leer presion", NoIndex, vf},
    {44, 47, "Leer grupo de analogicas", 44, ve},
    {48, 48, "Enviar SMS tipo Vexa", NoIndex, always},
    {50, 50, "Encender GSM durante 10m", NoIndex, veOrVf},
    {51, 51, "Encender GSM durante 20m", NoIndex, veOrVf},
    {52, 52, "Encender GSM durante 30m", NoIndex, veOrVf},
    {53, 53, "Registrar presion", NoIndex, vf},
    {53, 53, "Registrar grupo de analogicas", 53, firstAnalogGroup},
    {54, 56, "Registrar grupo de analogicas", 53, analogs},
    {57, 64, "Registrar contador", 57, flows},
    {65, 65, "Registrar caudal 0 y 1", NoIndex, flowPair0},
    {66, 66, "Registrar caudal 2 y 3", NoIndex, flowPair2},
    {67, 67, "Registrar caudal 4 y 5", NoIndex, flowPair4},
    {68, 68, "Registrar caudal 6 y 7", NoIndex, flowPair6},
    {70, 70, "Leer MODBUS todo", NoIndex, modbusModels},
    {71, 74, "Leer MODBUS grupo", 71, modbusModels},
    {75, 78, "Registrar MODBUS grupo", 75, modbusModels},
    {79, 79, "Conectar/refrescar datos en Vexa", NoIndex, always},
    {80, 80, "Registrar alarma", NoIndex, always},
    {81, 84, "Registrar canal auxiliar", 81, ve},
    {85, 88, "Leer canal auxiliar", 85, ve},
    {89, 89, "Iniciar conexion FTP", NoIndex, always},
    {90, 93, "Leer canal matematico", 90, always},
    {94, 97, "Registrar canal matematico", 94, always},
    {98, 101, "Registrar sonda", 98, probes},
    {102, 109, "Registrar entrada digital", 102, digitals},
    {110, 125, "Registrar grupo de expansiones", 110, j400},
    {126, 137, "Leer canal matematico", 122, j400},
    {138, 149, "Registrar canal matematico", 134, j400},
};

// Code 45 gives "45 - Leer grupo de analogicas 1". Only the label is translated. ActionItemCode
// finds the code by the " - " after it, so the two must change together.
QString itemText(const Family& f, int16_t code, const TranslateFn& translate)
{
    QString text = QString::number(code) + QStringLiteral(" - ") + TranslateWith(translate, QString::fromUtf8(f.label));
    if (f.indexBase != NoIndex)
        text += QLatin1Char(' ') + QString::number(code - f.indexBase);
    return text;
}

// The index a condition sees, equal to the number shown in the item text. Families without one get
// 0; subtracting NoIndex would give code + 1 instead.
int indexOf(const Family& f, int16_t code)
{
    return f.indexBase == NoIndex ? 0 : code - f.indexBase;
}

// These ranges are cut by wording, not by family: the Modbus groups 71..74 are one family but have
// four texts.
struct Description {
    int16_t first;
    int16_t last;
    const char* text;
};

// Shared by two separate code ranges, 90..93 and 126..137, so an edit changes both.
constexpr const char* ReadMathText =
    "Provoca la lectura del canal matematico especificado. En caso de encontrarse el valor fuera de rango se enviara la "
    "alarma.";
constexpr const char* LogMathText = "Provoca el registro del canal matematico especificado.";

// First match wins; ranges include both ends.
constexpr Description Descriptions[] = {
    {1, 39, "Provoca la ejecuccion de la macro especificada."},
    {42, 42,
     "Provoca la sincronizacion del reloj en tiempo real. Segun configuracion esta sincronizacion se realizara con la "
     "red GSM mediante el envio de un SMS o por GPRS y servicio NTP."},
    {43, 43, "Provoca el encendido del modem GSM el tiempo especificado para habrir la ventana de comunicacion."},
    {50, 52, "Provoca el encendido del modem GSM el tiempo especificado para habrir la ventana de comunicacion."},
    {44, 47,
     "Provoca la lectura del grupo de entradas analogicas especificado. En caso de encontrarse el valor fuera de rango "
     "se enviara la alarma correspondiente."},
    {48, 48,
     "Provoca el envio de un SMS con el estado basico de las entradas/salidas del dispositivo hacia el servidor Vexa."},
    {53, 56, "Provoca la lectura y registro del grupo de entradas analogicas especificado."},
    {57, 64, "Provoca el registro del contador totalizador especificado."},
    {65, 68, "Provoca el registro del par de caudalimetros especificados."},
    {70, 70, "Provoca la lectura de todos los canales MODBUS."},
    {71, 71,
     "Provoca la lectura de los canales MODBUS 0 a 7. En caso de encontrarse el valor fuera de rango se enviara la "
     "alarma correspondiente."},
    {72, 72,
     "Provoca la lectura de los canales MODBUS 8 a 15. En caso de encontrarse el valor fuera de rango se enviara la "
     "alarma correspondiente."},
    {73, 73,
     "Provoca la lectura de los canales MODBUS 16 a 23. En caso de encontrarse el valor fuera de rango se enviara la "
     "alarma correspondiente."},
    {74, 74,
     "Provoca la lectura de los canales MODBUS 24 a 31. En caso de encontrarse el valor fuera de rango se enviara la "
     "alarma correspondiente."},
    {75, 75, "Provoca el registro de los canales MODBUS 0 a 7."},
    {76, 76, "Provoca el registro de los canales MODBUS 8 a 15."},
    {77, 77, "Provoca el registro de los canales MODBUS 16 a 23."},
    {78, 78, "Provoca el registro de los canales MODBUS 24 a 31."},
    {79, 79,
     "Provoca la actualizacion de los datos de historico y valores de E/S en el servidor Vexa mediante GPRS."},
    {80, 80, "Provoca el registro en el historico de una alarma con el valor del canal desde que se llama."},
    {81, 84, "Provoca el registro del canal auxiliar especificado"},
    {85, 88,
     "Provoca la lectura del canal auxiliar especificado. En caso de encontrarse el valor fuera de rango se enviara la "
     "alarma."},
    {89, 89, "Provoca la conexion al servidor ftp."},
    {90, 93, ReadMathText},
    {126, 137, ReadMathText},
    {94, 97, LogMathText},
    {138, 149, LogMathText},
    {98, 101, "Provoca el registro de la sonda de temperatura o humedad especificada."},
    {102, 109, "Provoca el registro del valor logico de la entrada digital especificada."},
    {110, 125, "Provoca el registro del grupo de canales de expansion especificado."},
};

} // namespace

QList<ActionItem> OfferedActions(const ModelState& model, const TranslateFn& translate)
{
    QList<ActionItem> items;
    for (const Family& f : Catalogue)
        for (int c = f.first; c <= f.last; ++c) {
            // The loop counts in int; the cast loses nothing because the highest code in the table
            // is 149.
            const auto code = static_cast<int16_t>(c);
            // Asked for each code, so a family can be offered in part: with a DigitalCount of 4,
            // codes 102..105 are listed and 106..109 are not.
            if (f.offered(model, indexOf(f, code)))
                items.append({code, itemText(f, code, translate)});
        }
    return items;
}

QString FindActionLabel(int16_t code, const QList<ActionItem>& offered)
{
    for (const ActionItem& item : offered)
        if (item.code == code)
            return item.text;
    return {};
}

QString FindActionLabel(int16_t code, const ModelState& model, const TranslateFn& translate)
{
    // Builds the complete list for a single lookup; a caller with several codes does better to
    // build it once and use the other overload.
    return FindActionLabel(code, OfferedActions(model, translate));
}

int16_t ActionItemCode(QStringView text)
{
    const qsizetype dash = text.indexOf(u" - ");
    // Covers both a missing separator (-1) and a text that begins with it (0), where no number
    // precedes it.
    if (dash <= 0)
        return 0;
    bool ok = false;
    const int code = text.left(dash).toInt(&ok);
    // Checked before narrowing: "40000 - x" gives 0, where the bare cast would wrap to -25536.
    if (!ok || code < INT16_MIN || code > INT16_MAX)
        return 0;
    return static_cast<int16_t>(code);
}

QString UnofferedActionText(int16_t code, const TranslateFn& translate)
{
    // No condition is asked, so a shared code takes its first entry: 44 reads "Leer presion" and
    // 53 "Registrar presion", whatever the model.
    for (const Family& f : Catalogue)
        if (code >= f.first && code <= f.last)
            return itemText(f, code, translate) + QStringLiteral(" (") +
                   TranslateWith(translate, QStringLiteral("no disponible en este modelo")) + QLatin1Char(')');
    // Reached by codes outside the table and by its gaps, such as 40, 49 and 69.
    return QString::number(code) + QStringLiteral(" - (") +
           TranslateWith(translate, QStringLiteral("accion desconocida")) + QLatin1Char(')');
}

std::optional<QString> ActionDescription(int16_t code)
{
    for (const Description& d : Descriptions)
        if (code >= d.first && code <= d.last)
            return QString::fromUtf8(d.text);
    // The gaps between families, such as 49 and 69, have no description either.
    return std::nullopt;
}
