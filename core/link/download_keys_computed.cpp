// 1-Wire probes, flag alarms, math channels and auxiliary inputs.

#include "link/download_line.h"

namespace {

constexpr auto alarmsOf = [](auto& record) -> auto& { return record.Alarms; };

std::span<AlarmConfig> probeAlarms(ConfigStore& s, int i) { return AlarmBlockOf(s.OneWireProbes, i, alarmsOf); }
std::span<AlarmConfig> flagAlarms(ConfigStore& s, int i) { return AlarmBlockOf(s.FlagAlarms, i, alarmsOf); }
std::span<AlarmConfig> mathAlarms(ConfigStore& s, int i) { return AlarmBlockOf(s.MathChannels, i, alarmsOf); }
std::span<AlarmConfig> auxAlarms(ConfigStore& s, int i) { return AlarmBlockOf(s.AuxInputs, i, alarmsOf); }

// A flag alarm has no type fields and no Condition; its Persistence and
// Rearm (read as plain leading numbers) exist for five slots, the rest of
// the slot for two.
constexpr std::array<AlarmField, 2> FlagAlarmTailFields{{{AlarmValue::Persistence}, {AlarmValue::Rearm}}};

constexpr AlarmSlotMember ProbeAlarm{probeAlarms, 5, 5, AnalogAlarmTypeFields, AnalogAlarmTailFields};
constexpr AlarmSlotMember FlagAlarm{flagAlarms, FlagAlarmSlots, FlagAlarmTimingSlots, {}, FlagAlarmTailFields};
constexpr AlarmSlotMember MathAlarm{mathAlarms, 2, 2, AnalogAlarmTypeFields, AnalogAlarmTailFields};
constexpr AlarmSlotMember AuxAlarm{auxAlarms, 5, 5, AnalogAlarmTypeFields, AnalogAlarmTailFields};

constexpr AlarmActionsMember ProbeActions{probeAlarms, 5, 3};
constexpr AlarmActionsMember FlagActions{flagAlarms, FlagAlarmSlots, 2};
constexpr AlarmActionsMember MathActions{mathAlarms, 2, 3};
constexpr AlarmActionsMember AuxActions{auxAlarms, 5, 3};

const QString NoProbeId = QStringLiteral("000.000.000.000");

QString joinId(const DownloadLine& line, int first)
{
    return line.text(first) + QLatin1Char('.') + line.text(first + 1) + QLatin1Char('.') + line.text(first + 2)
        + QLatin1Char('.') + line.text(first + 3);
}

// The on/off code of math channels and auxiliary inputs: 0 off, 1 on (6);
// any other value leaves the interface as it was.
void storeOnOff(int16_t& interface, double code)
{
    if (code == 0)
        interface = 0;
    else if (code == 1)
        interface = 6;
}

void probe(DownloadLine& line)
{
    OneWireProbeConfig* p = ElementAt(line.store.OneWireProbes, line.index(2));
    if (!p)
        return;
    p->Name = line.text(3);
    p->Unit = line.text(4);
    const double type = line.leading(5);
    if (type == 0)
        p->Interface = 0;
    else if (type == 1)
        p->Interface = 4;   // temperature
    else if (type == 2)
        p->Interface = 5;   // humidity
    // The identifier bytes are joined as received.
    p->Address1 = joinId(line, 6);
    p->Address2 = joinId(line, 10);
    p->UseProbeId = p->Address1 != NoProbeId || p->Address2 != NoProbeId;
}

void math(DownloadLine& line)
{
    MathChannelConfig* m = ElementAt(line.store.MathChannels, line.index(2));
    if (!m)
        return;
    m->Name = line.text(3);
    m->Unit = line.text(4);
    m->Equation = line.text(5);
    storeOnOff(m->Interface, line.leading(6));
}

void aux(DownloadLine& line)
{
    AuxInputConfig* a = ElementAt(line.store.AuxInputs, line.index(2));
    if (!a)
        return;
    a->Name = line.text(3);
    a->Unit = line.text(4);
    storeOnOff(a->Interface, line.leading(5));
    // f6 is not read; the range comes as input start, scale start, input
    // end, scale end.
    Put(a->InputStart, line.single(7));
    Put(a->ScaleStart, line.single(8));
    Put(a->InputEnd, line.single(9));
    Put(a->ScaleEnd, line.single(10));
}

} // namespace

void AddComputedKeys(KeyTable& table)
{
    table.insert(QStringLiteral("ONEWIRE"), probe);
    table.insert(QStringLiteral("ONEWIRE.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, ProbeAlarm); });
    table.insert(QStringLiteral("ONEWIRE.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, ProbeActions); });
    table.insert(QStringLiteral("FLAG.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, FlagAlarm); });
    table.insert(QStringLiteral("FLAG.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, FlagActions); });
    table.insert(QStringLiteral("MATH"), math);
    table.insert(QStringLiteral("MATH.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, MathAlarm); });
    table.insert(QStringLiteral("MATH.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, MathActions); });
    table.insert(QStringLiteral("AUX"), aux);
    table.insert(QStringLiteral("AUX.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, AuxAlarm); });
    table.insert(QStringLiteral("AUX.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, AuxActions); });
}
