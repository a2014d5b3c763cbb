// The device's own digital, flow and analog inputs and the analog groups.

#include "link/download_line.h"

namespace {

// Stores the lines of digital, flow and analog inputs and of analog groups in the matching arrays
// of ConfigStore. AddInputKeys maps each key to its handling: a configuration handler looks up the
// record by the index in field 2, returns before any write when there is none, and otherwise takes
// over the fields that follow. The .ALM and .ACT keys pass a descriptor to AlarmSlotLine or
// AlarmActionsLine; its accessor uses alarmsOf, which returns a reference so that the spans cover
// the store's own alarms.
constexpr auto alarmsOf = [](auto& record) -> auto& { return record.Alarms; };

std::span<AlarmConfig> digitalAlarms(ConfigStore& s, int i) { return AlarmBlockOf(s.DigitalInputs, i, alarmsOf); }
std::span<AlarmConfig> flowAlarms(ConfigStore& s, int i) { return AlarmBlockOf(s.FlowInputs, i, alarmsOf); }
std::span<AlarmConfig> analogAlarms(ConfigStore& s, int i) { return AlarmBlockOf(s.AnalogInputs, i, alarmsOf); }

// Flow alarms share the analog type and tail field lists; digital alarms have lists of their own.
constexpr AlarmSlotMember DigitalAlarm{digitalAlarms, 5, 5, DigitalAlarmTypeFields, DigitalAlarmTailFields};
constexpr AlarmSlotMember FlowAlarm{flowAlarms, 5, 5, AnalogAlarmTypeFields, AnalogAlarmTailFields};
constexpr AlarmSlotMember AnalogAlarm{analogAlarms, 5, 5, AnalogAlarmTypeFields, AnalogAlarmTailFields};

constexpr AlarmActionsMember DigitalActions{digitalAlarms, 5, 2};
constexpr AlarmActionsMember FlowActions{flowAlarms, 5, 3};
constexpr AlarmActionsMember AnalogActions{analogAlarms, 5, 3};

void digitalInput(DownloadLine& line)
{
    DigitalInputConfig* d = ElementAt(line.store.DigitalInputs, line.index(2));
    if (!d)
        return;
    d->Name = line.text(3);
    d->NormallyClosed = line.flag(4);
}

void flowInput(DownloadLine& line)
{
    FlowInputConfig* f = ElementAt(line.store.FlowInputs, line.index(2));
    if (!f)
        return;
    f->Name = line.text(3);
    f->Unit = line.text(4);
    // Must be stored before Interface is set, because that reads the time base back from the
    // record: 0 gives interface 0, 60 gives 6.
    Put(f->TimeBase, line.int16(5));
    Put(f->Ratio, line.single(6));
    // The device sends no interface: an input with a time base counts pulses.
    f->Interface = f->TimeBase == 0 ? 0 : 6;
}

void analogInput(DownloadLine& line)
{
    AnalogInputConfig* a = ElementAt(line.store.AnalogInputs, line.index(2));
    if (!a)
        return;
    a->Name = line.text(3);
    a->Unit = line.text(4);
    // Device codes 0..4; any other value leaves the interface as it was.
    const double code = line.leading(5);
    // Codes 0 to 3 are stored unchanged, but 4 becomes 7; a code of 5 matches no branch.
    if (code == 0)
        a->Interface = 0;
    else if (code == 1)
        a->Interface = 1;
    else if (code == 2)
        a->Interface = 2;
    else if (code == 3)
        a->Interface = 3;
    else if (code == 4)
        a->Interface = 7;
    Put(a->Group, line.int16(6));
    // The range comes as input start, scale start, input end, scale end.
    Put(a->InputStart, line.single(7));
    // Field 8 belongs to the input value in field 7: 4, 0, 20, 100 in fields 7 to 10 pair input 4
    // with scale 0 and input 20 with scale 100.
    Put(a->ScaleStart, line.single(8));
    Put(a->InputEnd, line.single(9));
    Put(a->ScaleEnd, line.single(10));
}

void analogGroup(DownloadLine& line)
{
    AnalogGroupConfig* g = ElementAt(line.store.AnalogGroups, line.index(2));
    if (!g)
        return;
    Put(g->Output, line.int16(3));
    Put(g->ExcitationVoltage, line.int16(4));
    Put(g->ActivationPeriod, line.single(5));
}

} // namespace

void AddInputKeys(KeyTable& table)
{
    table.insert(QStringLiteral("DIGITAL"), digitalInput);
    // The descriptors are constants at namespace scope, so these lambdas can use them without a
    // capture.
    table.insert(QStringLiteral("DIGITAL.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, DigitalAlarm); });
    table.insert(QStringLiteral("DIGITAL.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, DigitalActions); });
    table.insert(QStringLiteral("CAUDAL"), flowInput);
    table.insert(QStringLiteral("CAUDAL.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, FlowAlarm); });
    table.insert(QStringLiteral("CAUDAL.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, FlowActions); });
    table.insert(QStringLiteral("ANALOG"), analogInput);
    table.insert(QStringLiteral("ANALOG.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, AnalogAlarm); });
    table.insert(QStringLiteral("ANALOG.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, AnalogActions); });
    table.insert(QStringLiteral("GROUP"), analogGroup);
}
