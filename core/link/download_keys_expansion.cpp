// The channels of the expansion modules. The key, not a field, gives the
// channel's kind; each kind fills its own part of the channel and leaves the
// other parts as they are.

#include "link/download_line.h"

namespace {

// Stores the configuration, alarm and action lines of expansion channels in
// ConfigStore::ExpChannels. AddExpansionKeys binds each key to its handling. A configuration line
// goes through channelHead, which finds the channel, sets its Mode and common fields and hands it
// back, so that the handler can fill the part for its kind. Alarm and action lines instead pass a
// constant descriptor to AlarmSlotLine or AlarmActionsLine, and the descriptor's accessor selects
// the Digital, Flow or Analog alarms of the channel.
enum ExpMode : int16_t { ExpDigitalIn = 1, ExpFlow = 2, ExpCounter = 3, ExpAnalogIn = 4, ExpDigitalOut = 5 };

// The lambda's auto& return type yields a reference, so the span refers to the alarms inside the
// store and not to a copy.
std::span<AlarmConfig> expDigitalAlarms(ConfigStore& s, int i)
{
    return AlarmBlockOf(s.ExpChannels, i, [](ExpChannelConfig& c) -> auto& { return c.Digital.Alarms; });
}
std::span<AlarmConfig> expFlowAlarms(ConfigStore& s, int i)
{
    return AlarmBlockOf(s.ExpChannels, i, [](ExpChannelConfig& c) -> auto& { return c.Flow.Alarms; });
}
std::span<AlarmConfig> expAnalogAlarms(ConfigStore& s, int i)
{
    return AlarmBlockOf(s.ExpChannels, i, [](ExpChannelConfig& c) -> auto& { return c.Analog.Alarms; });
}

// Accessor and field lists must belong together: digital alarms take the digital type and tail
// fields, flow and analog alarms the analog ones.
constexpr AlarmSlotMember ExpDigitalAlarm{expDigitalAlarms, 2, 2, DigitalAlarmTypeFields, DigitalAlarmTailFields};
constexpr AlarmSlotMember ExpFlowAlarm{expFlowAlarms, 2, 2, AnalogAlarmTypeFields, AnalogAlarmTailFields};
constexpr AlarmSlotMember ExpAnalogAlarm{expAnalogAlarms, 2, 2, AnalogAlarmTypeFields, AnalogAlarmTailFields};
constexpr AlarmActionsMember ExpDigitalActions{expDigitalAlarms, 2, 2};
constexpr AlarmActionsMember ExpFlowActions{expFlowAlarms, 2, 3};
constexpr AlarmActionsMember ExpAnalogActions{expAnalogAlarms, 2, 3};

// The head every configuration line shares: the channel's kind first, then
// module address, input or output number and group (f3..f5), stored
// without range checks. nullptr when the channel index names no channel.
ExpChannelConfig* channelHead(DownloadLine& line, ExpMode mode)
{
    ExpChannelConfig* c = ElementAt(line.store.ExpChannels, line.index(2));
    if (!c)
        return nullptr;
    // Set from the key on each configuration line, so the last one decides the kind: EXPINPUT.Q
    // and then EXPINPUT.A for channel 3 leave Mode at 4.
    c->Mode = mode;
    Put(c->Address, line.index(3));
    Put(c->IoNumber, line.index(4));
    Put(c->Group, line.index(5));
    return c;
}

void digitalIn(DownloadLine& line)
{
    if (ExpChannelConfig* c = channelHead(line, ExpDigitalIn)) {
        c->Digital.NormallyClosed = line.flag(6);
        c->Digital.Name = line.text(7);
    }
}

void flow(DownloadLine& line)
{
    if (ExpChannelConfig* c = channelHead(line, ExpFlow)) {
        c->Flow.Name = line.text(6);
        c->Flow.Unit = line.text(7);
        Put(c->Flow.TimeBase, line.int16(8));
        Put(c->Flow.Ratio, line.single(9));
    }
}

void counter(DownloadLine& line)
{
    if (ExpChannelConfig* c = channelHead(line, ExpCounter)) {
        c->Counter.Name = line.text(6);
        c->Counter.Unit = line.text(7);
        // A counter line has no time base, so the ratio is field 8 here and field 9 in a flow
        // line.
        Put(c->Counter.Ratio, line.single(8));
    }
}

void analogIn(DownloadLine& line)
{
    if (ExpChannelConfig* c = channelHead(line, ExpAnalogIn)) {
        c->Analog.Name = line.text(6);
        c->Analog.Unit = line.text(7);
        // 1 is 4-20 mA; every other value, a non-number included, 0-10 V.
        c->Analog.Interface = line.leading(8) == 1 ? 1 : 3;
        // Input and scale values alternate: fields 9 to 12 holding 4, 0, 20, 100 pair input 4 with
        // scale 0 and input 20 with scale 100.
        Put(c->Analog.InputStart, line.single(9));
        Put(c->Analog.ScaleStart, line.single(10));
        Put(c->Analog.InputEnd, line.single(11));
        Put(c->Analog.ScaleEnd, line.single(12));
    }
}

void digitalOut(DownloadLine& line)
{
    if (ExpChannelConfig* c = channelHead(line, ExpDigitalOut))
        c->Output.Name = line.text(6);
}

} // namespace

void AddExpansionKeys(KeyTable& table)
{
    table.insert(QStringLiteral("EXPINPUT.D"), digitalIn);
    table.insert(QStringLiteral("EXPINPUT.D.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, ExpDigitalAlarm); });
    table.insert(QStringLiteral("EXPINPUT.D.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, ExpDigitalActions); });
    table.insert(QStringLiteral("EXPINPUT.Q"), flow);
    table.insert(QStringLiteral("EXPINPUT.Q.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, ExpFlowAlarm); });
    table.insert(QStringLiteral("EXPINPUT.Q.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, ExpFlowActions); });
    // Counters and digital outputs get a configuration key alone, without alarm or action keys.
    table.insert(QStringLiteral("EXPINPUT.C"), counter);
    table.insert(QStringLiteral("EXPINPUT.A"), analogIn);
    table.insert(QStringLiteral("EXPINPUT.A.ALM"), [](DownloadLine& l) { AlarmSlotLine(l, ExpAnalogAlarm); });
    table.insert(QStringLiteral("EXPINPUT.A.ACT"), [](DownloadLine& l) { AlarmActionsLine(l, ExpAnalogActions); });
    table.insert(QStringLiteral("EXPINPUT.DO"), digitalOut);
}
