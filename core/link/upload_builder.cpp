/*
 * Turns a stored configuration into the ordered list of statements for an upload and notes the
 * problems of the values on the way. BuildUploadStatements runs the groups one after another over
 * a single UploadBuilder, and each of them appends to the same plan, which take() moves out at the
 * end. A refused value does not stop the building: the check only records an error and returns, so
 * the same run goes on to find problems in later groups.
 */
#include "link/upload_builder.h"

namespace {

bool hasControl(QStringView text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

const QString ControlProblem = QStringLiteral("contiene un salto de linea u otro caracter de control");
const QString CommaProblem = QStringLiteral("contiene una coma");
const QString BraceProblem = QStringLiteral("contiene \"}\" dentro del cuerpo");

} // namespace

QString PlaceName(const char* record, int index)
{
    // The index appears as the code counts it, from zero: ("Canal MODBUS", 0) gives "Canal MODBUS
    // 0". The record text is read as Latin-1.
    return QString::fromLatin1(record) + QLatin1Char(' ') + QString::number(index);
}

void UploadBuilder::error(const QString& place, const QString& field, const QString& problem)
{
    m_plan.errors.append({place + QStringLiteral(": ") + field, problem});
}

void UploadBuilder::warning(const QString& place, const QString& field, const QString& problem)
{
    m_plan.warnings.append({place + QStringLiteral(": ") + field, problem});
}

void UploadBuilder::checkRule(const QString& element, const QString& caption, FieldVerdict verdict,
                              const QString& problem)
{
    if (verdict == FieldVerdict::Invalid)
        error(element, caption, problem);
}

void UploadBuilder::checkField(const QString& place, const QString& field, const QString& text)
{
    if (IsStatementFieldText(text))
        return;
    // A text with both faults gets one error, for the control character: "a,b" followed by a line
    // break is reported as ControlProblem, not CommaProblem.
    error(place, field, hasControl(text) ? ControlProblem : CommaProblem);
}

void UploadBuilder::checkFieldRule(const QString& place, const QString& field, const QString& text, bool fitsRule,
                                   const QString& problem)
{
    checkField(place, field, text);
    // The rule is judged only for a text that passed checkField, so one text never yields two
    // errors.
    if (IsStatementFieldText(text) && !fitsRule)
        error(place, field, problem);
}

void UploadBuilder::checkName(const QString& place, const QString& name)
{
    checkField(place, QStringLiteral("nombre"), name);
}

void UploadBuilder::checkNameAndUnit(const QString& place, const QString& name, const QString& unit)
{
    checkName(place, name);
    checkField(place, QStringLiteral("unidad"), unit);
}

ConfigStatement UploadBuilder::channelStatement(QStringView key, int index, const QString& place, const QString& name,
                                                const QString& unit)
{
    // The statement is returned, not added: the caller appends its own parts and must pass it to
    // add() itself.
    checkNameAndUnit(place, name, unit);
    ConfigStatement st(key, index);
    st.value(name).named(u"UNIT", unit);
    return st;
}

void UploadBuilder::checkMacroLine(const QString& place, const QString& line)
{
    if (IsMacroPoolLineText(line))
        return;
    error(place, QStringLiteral("texto"), hasControl(line) ? ControlProblem : BraceProblem);
}

void UploadBuilder::addAlarmSlot(const AlarmMember& member, int channel, int slot, const AlarmConfig& alarm,
                                 bool optionalPart, const QString& place, bool withSlot)
{
    if (alarm.Enabled) {
        QString field = QStringLiteral("texto de alarma");
        if (withSlot)
            field += QStringLiteral(" (configuracion ") + QString::number(slot) + QLatin1Char(')');
        checkField(place, field, alarm.AlarmText);
    }
    add(AlarmSlotStatement(member, channel, slot, alarm, optionalPart));
}

void UploadBuilder::addFourSlots(const AlarmMember& member, int channel, const AlarmSlots5& alarms, bool optionalPart,
                                 const QString& place)
{
    for (int a = 0; a < UsedSlotsOf5; ++a)
        addAlarmSlot(member, channel, a, alarms[a], optionalPart, place, true);
}

UploadPlan BuildUploadStatements(const ConfigStore& store, const ModelState& model, int32_t deviceFeatures)
{
    // The builder keeps references to store and model, so both must outlive it. The order of the
    // calls below is the order of the statements in the plan.
    UploadBuilder b(store, model, deviceFeatures);
    AddGeneralGroups(b);
    AddTimerGroup(b);
    AddInputGroups(b);
    AddModbusGroup(b);
    AddOneWireGroup(b);
    AddExpansionGroup(b);
    AddMathGroup(b);
    AddMacroGroup(b);
    AddGprsGroup(b);
    AddAuxInputGroup(b);
    return b.take();
}
