// Statement groups of the MODBUS port and channels, the 1-Wire probes, the
// expansion channels, the math channels, the macro pool, the GPRS settings
// and the auxiliary inputs.

#include "link/upload_builder.h"
#include "channels_ext/channel_page_rules.h"
#include "settings/conf_modbus_data.h"
#include "settings/gprs_data.h"

#include "shell/text_forms.h"

namespace {

// Key prefix and alarm kind that addAlarmSlot hands on for each record type. Expansion counters
// and digital outputs have no entry because their cases send no alarm statement.
constexpr AlarmMember ModbusMember{"MB", AlarmFlavour::Analog};
constexpr AlarmMember OneWireMember{"OW", AlarmFlavour::Analog};
constexpr AlarmMember ExpDigitalMember{"EXPINPUTD", AlarmFlavour::Digital};
constexpr AlarmMember ExpFlowMember{"EXPINPUTQ", AlarmFlavour::Analog};
constexpr AlarmMember ExpAnalogMember{"EXPINPUTA", AlarmFlavour::Analog};
constexpr AlarmMember MathMember{"M", AlarmFlavour::Analog};
constexpr AlarmMember AuxMember{"AUX", AlarmFlavour::Analog};

const QString NotAProbeIdHalf = QStringLiteral("no son cuatro grupos separados por puntos");

// These values are compared with the stored ch.Mode, so their order is part of the stored data: 0
// is off and 5 a digital output. Inserting or moving an entry would send existing channels as
// another type.
enum ExpMode : int16_t { ExpOff = 0, ExpDigitalIn, ExpFlow, ExpCounter, ExpAnalogIn, ExpDigitalOut };

QString channelAddressPart(const ExpChannelConfig& ch)
{
    // The empty key makes the text start at its first comma, ",ADRS=", so part() can splice it
    // into a statement already begun. The keys go out letter for letter, lower case and "chanel"
    // included.
    return ConfigStatement(u"")
        .named(u"ADRS", BlankNumber(ch.Address))
        .named(u"chanel", BlankNumber(ch.IoNumber))
        .named(u"group", BlankNumber(ch.Group))
        .text();
}

} // namespace

// Sends the port settings first and then, for each channel, its configuration or disabling
// statement followed by its alarm. A model without MODBUS channels gets nothing from here, not
// even the port settings.
void AddModbusGroup(UploadBuilder& b)
{
    const ConfigStore& s = b.store;
    const int count = UsedCount(b.model.ModbusCount, s.ModbusChannels);
    if (count <= 0)
        return;
    const GeneralConfig& g = s.GeneralSettings;

    ConfigStatement baud(u"BAUD");
    baud.value(BlankNumber(g.ModbusSpeed));
    // Without the feature the statement carries the speed alone. With it, an empty parity word
    // leaves out just that flag, and STOPBITS is still sent.
    if (b.has(DeviceFeature::ModbusParityStopBits)) {
        if (const QString word = CONF_MODBUS::ParityWord(g.ModbusParity); !word.isEmpty())
            baud.flag(word);
        baud.named(u"STOPBITS", BlankNumber(g.ModbusStopBits));
    }
    b.add(baud);
    if (b.has(DeviceFeature::ModbusSlave)) {
        // The stored flag says master and the statement says slave, so the value is inverted:
        // ModbusMaster true sends 0, false sends 1.
        b.add(ConfigStatement(u"MBSLAVE").value(g.ModbusMaster ? QStringLiteral("0") : QStringLiteral("1")));
        b.add(ConfigStatement(u"MBSLAVEADD").value(BlankNumber(g.ModbusAddress)));
    }

    const bool extras = b.has(DeviceFeature::ModbusExtras);
    for (int i = 0; i < count; ++i) {
        const ModbusChannelConfig& ch = s.ModbusChannels[i];
        const QString place = PlaceName("Canal MODBUS", i);
        // A channel is off only when both values are zero: multiplier 0 with mask 255 is still
        // configured. The name and unit of an off channel are not checked, because they do not
        // travel.
        if (ch.Multiplier == 0 && ch.Mask == 0) {
            b.add(ConfigStatement(u"DISMB", i));
        } else {
            ConfigStatement st = b.channelStatement(u"MBCONF", i, place, ch.Name, ch.Unit);
            st.named(u"SLAVE", BlankNumber(ch.SlaveAddress))
                .named(u"REGADD", BlankNumber(ch.RegisterAddress));
            if (b.model.IsJ400Modbus)
                st.named(u"GROUP", BlankNumber(ch.Group));
            // Value types other than 1 and 2 send no flag.
            if (b.has(DeviceFeature::ModbusValueTypes)) {
                if (ch.ValueType == 1)
                    st.flag(u"32BIT");
                else if (ch.ValueType == 2)
                    st.flag(u"FLOAT");
            }
            if (b.has(DeviceFeature::ModbusLittleEndian) && ch.LittleEndian)
                st.flag(u"LITTLEENDIAN");
            // With a stored multiplier of 2.5, a digital channel sends RATIO=0 when the device has
            // the extras. Without them the same channel sends its multiplier, since neither the
            // mask nor the mode is expressed.
            if (extras) {
                st.named(u"CONST", BlankNumber(ch.Constant)).named(u"MASK", BlankNumber(ch.Mask));
                if (ch.Negate)
                    st.flag(u"NEGATE");
            }
            // Digital mode can only be said with the extras: its ratio is 0.
            if (extras && !ch.AnalogMode)
                st.named(u"RATIO", QStringLiteral("0"));
            else
                st.named(u"RATIO", DotDecimal(ch.Multiplier));
            b.add(st);
        }
        // Sent for a disabled channel too, so its alarm text is still checked when the slot is
        // enabled. The extras also decide whether the optional part of the alarm is asked for.
        b.addAlarmSlot(ModbusMember, i, 0, ch.Alarms[0], extras, place, false);
    }
}

// Each probe gives one configuration or disabling statement and then its four alarm slots, so the
// slots always follow the probe they belong to.
void AddOneWireGroup(UploadBuilder& b)
{
    const ConfigStore& s = b.store;
    const int count = UsedCount(b.model.OneWireCount, s.OneWireProbes);
    for (int i = 0; i < count; ++i) {
        const OneWireProbeConfig& p = s.OneWireProbes[i];
        const QString place = PlaceName("Sonda 1-Wire", i);
        if (p.Interface == 0) {
            b.add(ConfigStatement(u"DISONEW", i));
        } else {
            ConfigStatement st = b.channelStatement(u"ONEWCONF", i, place, p.Name, p.Unit);
            // Single-probe mode is the all-zero identifier, whatever the
            // record still holds of an identifier from before.
            if (p.UseProbeId) {
                // The halves go as the download stored them, the device's
                // values joined as received; a half that is not four groups
                // ("0" after a reset, nothing from a file without them) would
                // send an identifier no probe has.
                b.checkFieldRule(place, QStringLiteral("direccion 1"), p.Address1, IsProbeIdHalf(p.Address1),
                                 NotAProbeIdHalf);
                b.checkFieldRule(place, QStringLiteral("direccion 2"), p.Address2, IsProbeIdHalf(p.Address2),
                                 NotAProbeIdHalf);
                // Two halves of four groups, joined by one more dot, make eight groups, the same
                // shape as the all-zero identifier below. An error in a half is recorded above,
                // and the joined text is added all the same.
                st.named(u"ONEWADD", p.Address1 + QLatin1Char('.') + p.Address2);
            } else {
                st.named(u"ONEWADD", QStringLiteral("000.000.000.000.000.000.000.000"));
            }
            // Interfaces 4 and 5 add a flag; another nonzero interface sends the probe without
            // one.
            if (p.Interface == 4)
                st.flag(u"1WTEMP");
            else if (p.Interface == 5)
                st.flag(u"1WHUM");
            b.add(st);
        }
        // This stands outside the branch above, so a disabled probe sends its slots as well.
        b.addFourSlots(OneWireMember, i, p.Alarms, true, place);
    }
}

// The mode picks which of the channel's sub-records is sent. Only that one has its name, unit and
// alarm text checked; whatever the others still hold from an earlier mode is ignored.
void AddExpansionGroup(UploadBuilder& b)
{
    const ConfigStore& s = b.store;
    const int count = UsedCount(b.model.ExpChannelCount, s.ExpChannels);
    for (int i = 0; i < count; ++i) {
        const ExpChannelConfig& ch = s.ExpChannels[i];
        const QString place = PlaceName("Canal de expansion", i);
        const QString address = channelAddressPart(ch);
        switch (ch.Mode) {
        case ExpOff:
            b.add(ConfigStatement(u"DISEXPINPUT", i));
            break;
        case ExpDigitalIn: {
            const ExpDigitalConfig& d = ch.Digital;
            b.checkName(place, d.Name);
            ConfigStatement st(u"EXPINPUTDCONF", i);
            st.value(d.Name).part(address);
            if (d.NormallyClosed)
                st.flag(u"NC");
            b.add(st);
            // Digital alarms go without the optional part, unlike those of the flow and analog
            // modes below.
            b.addAlarmSlot(ExpDigitalMember, i, 0, d.Alarms[0], false, place, false);
            break;
        }
        case ExpFlow: {
            const ExpFlowConfig& q = ch.Flow;
            // The parts are written in the order of the calls: name, unit, address, time base,
            // REGDAYMIN, ratio. REGDAYMIN does not depend on any stored setting.
            b.add(b.channelStatement(u"EXPINPUTQCONF", i, place, q.Name, q.Unit)
                      .part(address)
                      .named(u"TB", BlankNumber(q.TimeBase))
                      .flag(u"REGDAYMIN")
                      .named(u"RATIO", DotDecimal(q.Ratio)));
            b.addAlarmSlot(ExpFlowMember, i, 0, q.Alarms[0], true, place, false);
            break;
        }
        case ExpCounter: {
            const ExpCounterConfig& c = ch.Counter;
            // The unit follows the address here.
            b.checkNameAndUnit(place, c.Name, c.Unit);
            // Built here by hand because channelStatement would write UNIT straight after the
            // name, ahead of the address. A counter sends no alarm.
            b.add(ConfigStatement(u"EXPINPUTCCONF", i)
                      .value(c.Name)
                      .part(address)
                      .named(u"UNIT", c.Unit)
                      .named(u"RATIO", DotDecimal(c.Ratio)));
            break;
        }
        case ExpAnalogIn: {
            const ExpAnalogConfig& a = ch.Analog;
            ConfigStatement st = b.channelStatement(u"EXPINPUTACONF", i, place, a.Name, a.Unit);
            st.part(address);
            // Interfaces 1 and 3 add a flag and other values none. The flag goes between the
            // address and the scale, so it must be set before ScaleParts is appended.
            if (a.Interface == 1)
                st.flag(u"CURRENT");
            else if (a.Interface == 3)
                st.flag(u"10V");
            b.add(st.part(ScaleParts(a)));
            b.addAlarmSlot(ExpAnalogMember, i, 0, a.Alarms[0], true, place, false);
            break;
        }
        case ExpDigitalOut: {
            const ExpOutputConfig& o = ch.Output;
            b.checkName(place, o.Name);
            // An output sends just its name and address: no unit, scale or alarm.
            b.add(ConfigStatement(u"EXPINPUTDOCONF", i).value(o.Name).part(address));
            break;
        }
        default:
            // An unknown mode sends nothing for the channel.
            break;
        }
    }
}

// A device without the math feature gets no statement from here, not even DISMC for channels that
// are off.
void AddMathGroup(UploadBuilder& b)
{
    if (!b.has(DeviceFeature::MathChannels))
        return;
    const ConfigStore& s = b.store;
    const int count = UsedCount(b.model.MathCount, s.MathChannels);
    for (int i = 0; i < count; ++i) {
        const MathChannelConfig& m = s.MathChannels[i];
        const QString place = PlaceName("Canal matematico", i);
        if (m.Interface == 0) {
            b.add(ConfigStatement(u"DISMC", i));
        } else {
            ConfigStatement st = b.channelStatement(u"MCCONF", i, place, m.Name, m.Unit);
            // The device reads the equation up to the next comma.
            b.checkField(place, QStringLiteral("ecuacion"), m.Equation);
            b.add(st.named(u"EQ", m.Equation));
        }
        // Also sent after DISMC, so the alarm of an unused channel is checked and travels too.
        b.addAlarmSlot(MathMember, i, 0, m.Alarms[0], true, place, false);
    }
}

void AddMacroGroup(UploadBuilder& b)
{
    const MacroTableConfig& t = b.store.MacroTable;
    // Sent ahead of the lines and without any condition. When the pool is empty it is the only
    // statement of the group.
    b.add(QStringLiteral("CLEARMACRO"));
    for (int k = 0; k < MacroPoolEntries; ++k) {
        const QString& line = t.MacroLines[k];
        // Empty entries are skipped and a line travels without its index, so gaps close up:
        // entries 0 and 2 filled go out as two consecutive statements. Problems still name the
        // entry by its place in the table.
        if (line.isEmpty())
            continue;
        const QString place = PlaceName("Macros, linea", k);
        // k counts table entries, not lines sent, so an entry past the limit is left out even when
        // earlier ones are empty. It is a warning, with the line itself as the field, and the line
        // is not checked because it does not travel.
        if (k >= MacroPoolUsed) {
            // A download can fill one line more than the device's pool takes.
            b.warning(place, line, QStringLiteral("no se enviara: el equipo admite ")
                                       + QString::number(MacroPoolUsed) + QStringLiteral(" lineas"));
            continue;
        }
        b.checkMacroLine(place, line);
        b.add(line);
    }
}

// The FTP settings come after an early return of their own, so they need both features: a device
// reporting FTP without GPRS gets neither part.
void AddGprsGroup(UploadBuilder& b)
{
    if (!b.has(DeviceFeature::Gprs))
        return;
    const GprsConfig& g = b.store.GprsSettings;
    const QString gprs = QStringLiteral("GPRS");
    const QString ftp = QStringLiteral("FTP");
    // Checks and adds in one step, so a text cannot be sent unchecked. An empty value is sent as
    // well, with nothing after the key.
    auto text = [&](const QString& place, const char16_t* key, const char* field, const QString& value) {
        b.checkField(place, QString::fromLatin1(field), value);
        b.add(ConfigStatement(key).value(value));
    };
    // The page's number boxes, each under its range, named as the page
    // names it ("Parametros GPRS: Puerto").
    auto number = [&](const char16_t* key, GPRS::Number field) {
        // The enumerator is used as an index, so the box table must keep the order of
        // GPRS::Number. Otherwise a value would be reported with the range of another box.
        const GPRS::NumberBox& box = GPRS::NumberBoxes()[static_cast<int>(field)];
        const int32_t value = GPRS::NumberValue(g, field);
        b.checkRule(GPRS::NumberElement(field), GPRS::NumberCaption(field),
                    VerdictOf(GPRS::NumberInRange(field, value)),
                    QStringLiteral("fuera del rango de ") + QString::number(box.min) + QStringLiteral(" a ")
                        + QString::number(box.max));
        b.add(ConfigStatement(key).value(BlankNumber(qint64(value))));
    };

    text(gprs, u"APNSERVER", "servidor APN", g.ApnServer);
    text(gprs, u"APNPASS", "clave APN", g.ApnPassword);
    text(gprs, u"APNUSER", "usuario APN", g.ApnUser);
    number(u"APNRETRIES", GPRS::Number::ApnRetries);
    number(u"APNRETRYTIME", GPRS::Number::ApnRetryTime);
    number(u"APNTIMEOUT", GPRS::Number::ApnTimeout);
    // Both states are sent explicitly, so switching the option off travels as a 0 and not as a
    // missing statement.
    b.add(ConfigStatement(u"APNALCON").value(g.AlwaysConnected ? QStringLiteral("1") : QStringLiteral("0")));
    // A server address goes as the device gave it, a host name included
    // (GPRS::AddressVerdict), named as the page names its box.
    auto address = [&](const char* frame, const char16_t* key, const QString& value) {
        // Both server addresses share one caption, so the frame name is what tells the GPRS
        // address from the FTP one in a problem.
        b.checkField(QString::fromUtf8(frame), GPRS::AddressCaption(), value);
        b.add(ConfigStatement(key).value(value));
    };
    address(GPRS::GprsFrame, u"SERVERIP", g.ServerIp);
    number(u"SERVERPORT", GPRS::Number::ServerPort);
    number(u"SERVERTIMEOUT", GPRS::Number::ServerTimeout);
    // The switch is a statement of its own and follows the settings, which are sent even when GPRS
    // is disabled.
    b.add(g.GprsEnabled ? QStringLiteral("GPRSEN") : QStringLiteral("GPRSDIS"));

    if (!b.has(DeviceFeature::Ftp))
        return;
    address(GPRS::FtpFrame, u"FTPIP", g.FtpServerIp);
    text(ftp, u"FTPPATH", "ruta", g.FtpPath);
    text(ftp, u"FTPUSER", "usuario", g.FtpUser);
    text(ftp, u"FTPPASS", "clave", g.FtpPassword);
    number(u"FTPRETRIES", GPRS::Number::FtpRetries);
    number(u"FTPRETRYTIME", GPRS::Number::FtpRetryTime);
}

// Same pattern as the probes: one statement for the input, then its four alarm slots, also when
// the input is off. Name and unit are checked only for an input in use.
void AddAuxInputGroup(UploadBuilder& b)
{
    const ConfigStore& s = b.store;
    const int count = UsedCount(b.model.AuxInputCount, s.AuxInputs);
    for (int i = 0; i < count; ++i) {
        const AuxInputConfig& in = s.AuxInputs[i];
        const QString place = PlaceName("Entrada auxiliar", i);
        if (in.Interface == 0) {
            b.add(ConfigStatement(u"DISAUX", i));
        } else {
            // ScaleParts brings its own leading commas, so the range follows the unit directly.
            b.add(b.channelStatement(u"AUXCONF", i, place, in.Name, in.Unit).part(ScaleParts(in)));
        }
        b.addFourSlots(AuxMember, i, in.Alarms, true, place);
    }
}
