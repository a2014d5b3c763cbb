#include "upload_fixture.h"

#include "shell/channel_ids.h"

#include <gtest/gtest.h>

// What the upload refuses before anything is sent, and what it warns about.

namespace {

using StoreEdit = std::function<void(ConfigStore&)>;

constexpr const char* kPVA410 = "Bravik PVA410";

struct Refusal {
    const char* model;
    int32_t features;
    StoreEdit edit;
    const char* field;     // the one error expected; nullptr: none
    const char* problem;   // part of its problem text
};

// The upload of model's cleared store after edit, on firmware of features.
UploadPlan PlanAfter(const char* model, int32_t features, const StoreEdit& edit)
{
    UploadCase u(model);
    edit(*u.store);
    return u.plan(features);
}

void ExpectRefusal(const Refusal& r, int row)
{
    const UploadPlan plan = PlanAfter(r.model, r.features, r.edit);
    if (!r.field) {
        EXPECT_TRUE(plan.canStart()) << "row " << row << ": " << plan.errors.value(0).message().toStdString();
        return;
    }
    ASSERT_EQ(plan.errors.size(), 1) << "row " << row;
    EXPECT_EQ(plan.errors[0].field, QString::fromUtf8(r.field)) << "row " << row;
    EXPECT_TRUE(plan.errors[0].problem.contains(QLatin1String(r.problem)))
        << "row " << row << ": " << plan.errors[0].problem.toStdString();
    EXPECT_FALSE(plan.canStart());
}

const char* const Comma = "coma";
const char* const Control = "control";

// Probe 0 measuring temperature, addressed by its identifier or not, with
// the identifier halves given.
StoreEdit probe(bool useId, const char* first, const char* second)
{
    return [=](ConfigStore& s) {
        OneWireProbeConfig& p = s.OneWireProbes[0];
        p.Interface = 4;
        p.UseProbeId = useId;
        p.Address1 = QString::fromLatin1(first);
        p.Address2 = QString::fromLatin1(second);
    };
}

} // namespace

TEST(UploadValidation, EveryModelClearedStartsWithoutProblems)
{
    for (const QString& name : ModelNames()) {
        UploadCase u(name.toLatin1().constData());
        const UploadPlan plan = u.plan(AllFeatures);
        EXPECT_TRUE(plan.errors.isEmpty()) << name.toStdString();
        EXPECT_TRUE(plan.warnings.isEmpty()) << name.toStdString();
    }
}

// A text that would break its statement names its field; a text that is not
// sent (gate closed, channel off, slot disabled) is not looked at.
TEST(UploadValidation, SeparatorsInTexts)
{
    const Refusal rows[] = {
        {kPVA410, 0, [](ConfigStore& s) { s.GeneralSettings.DeviceName = QStringLiteral("Pozo\r\n3"); },
         "General: nombre del equipo", Control},
        {kPVA410, 0, [](ConfigStore& s) { s.GeneralSettings.RestoreMessage = QStringLiteral("Fin, normal"); },
         "General: mensaje de restauracion", Comma},
        {kPVA410, 0, [](ConfigStore& s) { s.GeneralSettings.PhoneNumbers[4] = QStringLiteral("600,1"); },
         "Lista de telefonos, entrada 4: numero", Comma},
        {kPVA410, 0,
         [](ConfigStore& s) {
             AlarmConfig& a = s.DigitalInputs[3].Alarms[2];
             a.Enabled = true;
             a.AlarmText = QStringLiteral("Puerta, abierta");
         },
         "Entrada digital 3: texto de alarma (configuracion 2)", Comma},
        {kPVA410, 0, [](ConfigStore& s) { s.DigitalInputs[3].Alarms[2].AlarmText = QStringLiteral("a,b"); }, nullptr,
         nullptr},
        {kPVA410, 0, [](ConfigStore& s) { s.FlowInputs[1].Unit = QStringLiteral("m3\t"); },
         "Entrada de caudal 1: unidad", Control},
        {kPVA410, 0, [](ConfigStore& s) { s.AnalogInputs[0].Name = QStringLiteral("a,b"); }, nullptr, nullptr},
        {kPVA410, 0,
         [](ConfigStore& s) {
             s.AnalogInputs[0].Name = QStringLiteral("a,b");
             s.AnalogInputs[0].Interface = 1;
         },
         "Entrada analogica 0: nombre", Comma},
        {kPVA410, 0x40,
         [](ConfigStore& s) {
             s.MathChannels[2].Interface = 6;
             s.MathChannels[2].Equation = QStringLiteral("MAX(AI0,AI1)");
         },
         "Canal matematico 2: ecuacion", Comma},
        {kPVA410, 0,
         [](ConfigStore& s) {
             s.MathChannels[2].Interface = 6;
             s.MathChannels[2].Equation = QStringLiteral("MAX(AI0,AI1)");
         },
         nullptr, nullptr},
        {kPVA410, 0,
         [](ConfigStore& s) {
             s.ModbusChannels[0].Name = QStringLiteral("a,b");
         },
         "Canal MODBUS 0: nombre", Comma},
        {kPVA410, 0,
         [](ConfigStore& s) {
             s.ModbusChannels[0].Name = QStringLiteral("a,b");
             s.ModbusChannels[0].Multiplier = 0;
         },
         nullptr, nullptr},
        {"Bravik RX5", 0,
         [](ConfigStore& s) {
             s.OneWireProbes[0].Interface = 4;
             s.OneWireProbes[0].UseProbeId = true;
             s.OneWireProbes[0].Address1 = QStringLiteral("10,20.30.40");
             s.OneWireProbes[0].Address2 = QStringLiteral("1.2.3.4");
         },
         "Sonda 1-Wire 0: direccion 1", Comma},
        {"Bravik J400", 0,
         [](ConfigStore& s) {
             s.ExpChannels[8].Mode = 3;
             s.ExpChannels[8].Counter.Unit = QStringLiteral("l,s");
         },
         "Canal de expansion 8: unidad", Comma},
        {"Bravik J400", 0, [](ConfigStore& s) { s.ExpChannels[8].Counter.Unit = QStringLiteral("l,s"); }, nullptr,
         nullptr},
        {kPVA410, 0x4,
         [](ConfigStore& s) {
             s.FlagAlarms[4].Alarms[0].Enabled = true;
             s.FlagAlarms[4].Alarms[0].AlarmText = QStringLiteral("F4\n");
         },
         "Alarma en flag 4: texto de alarma", Control},
        {kPVA410, 0x2, [](ConfigStore& s) { s.GprsSettings.ApnPassword = QStringLiteral("se,creta"); },
         "GPRS: clave APN", Comma},
        {kPVA410, 0, [](ConfigStore& s) { s.GprsSettings.ApnPassword = QStringLiteral("se,creta"); }, nullptr, nullptr},
        {kPVA410, 0x2, [](ConfigStore& s) { s.GprsSettings.FtpPassword = QStringLiteral("se,creta"); }, nullptr,
         nullptr},
        {kPVA410, 0x2 | 0x10, [](ConfigStore& s) { s.GprsSettings.FtpPassword = QStringLiteral("se,creta"); },
         "FTP: clave", Comma},
        {kPVA410, 0x2, [](ConfigStore& s) { s.GprsSettings.ServerIp = QStringLiteral("datos,ejemplo.net"); },
         "Parametros GPRS: Direccion IP del servidor", Comma},
        {kPVA410, 0, [](ConfigStore& s) { s.MacroTable.MacroLines[3] = QStringLiteral("MACRO1={a}b}"); },
         "Macros, linea 3: texto", "}"},
        {kPVA410, 0, [](ConfigStore& s) { s.MacroTable.MacroLines[3] = QStringLiteral("MACRO1={a\r}"); },
         "Macros, linea 3: texto", Control},
        {kPVA410, 0, [](ConfigStore& s) { s.MacroTable.MacroLines[3] = QStringLiteral("MACRO1={a,NAME=b}"); }, nullptr,
         nullptr},
    };
    int row = 0;
    for (const Refusal& r : rows)
        ExpectRefusal(r, row++);
}

// Products that must fit the 32-bit numbers of their statements, and the
// monthly day mask.
// Numbers the device dials or sends through, read from a file or a device,
// follow the telephone editor's rule: refused before anything is sent.
TEST(UploadValidation, TelephoneNumbersThatAreNotNumbers)
{
    const char* const NotANumber = "no es un numero de telefono";
    const Refusal rows[] = {
        {kPVA410, 0, [](ConfigStore& s) { s.GeneralSettings.OwnPhone = QStringLiteral("no-es-telefono"); },
         "General: telefono propio", NotANumber},
        {kPVA410, 0, [](ConfigStore& s) { s.GeneralSettings.SmsCentre = QStringLiteral("+34;DROP"); },
         "General: centro de mensajes", NotANumber},
        {kPVA410, 0x10000, [](ConfigStore& s) { s.GeneralSettings.PhoneNumbers[2] = QStringLiteral("+34 6OO"); },
         "Lista de telefonos, entrada 2: numero", NotANumber},
        {kPVA410, 0,
         [](ConfigStore& s) {
             s.GeneralSettings.OwnPhone = QStringLiteral("+34600111222");
             s.GeneralSettings.SmsCentre = QString();
             s.GeneralSettings.PhoneNumbers[2] = QStringLiteral("600111222");
         },
         nullptr, nullptr},
    };
    for (int i = 0; i < int(std::size(rows)); ++i)
        ExpectRefusal(rows[i], i);
}

TEST(UploadValidation, ValuesThatDoNotFitTheirStatement)
{
    auto longTimer = [](int16_t days, bool enabled) {
        return [=](ConfigStore& s) { s.LongTimers[2] = {enabled, days, {}}; };
    };
    auto monthly = [](double mask) {
        return [=](ConfigStore& s) { s.MonthlyTimers[1] = {true, TimeOfDay(), mask, {}}; };
    };
    auto resend = [](int32_t minutes) { return [=](ConfigStore& s) { s.GeneralSettings.ResendTime = minutes; }; };
    const char* lt = "Temporizador largo 2: Periodo";
    const char* mt = "Temporizador mensual 1: dias del mes";
    const char* rt = "General: tiempo de reenvio";
    const Refusal rows[] = {
        {kPVA410, 0, longTimer(24855, true), nullptr, nullptr},
        {kPVA410, 0, longTimer(24856, true), lt, "32 bits"},
        {kPVA410, 0, longTimer(-24856, true), lt, "negativo"},
        {kPVA410, 0, longTimer(32767, false), nullptr, nullptr},
        {kPVA410, 0x1, resend(35791394), nullptr, nullptr},
        {kPVA410, 0x1, resend(35791395), rt, "32 bits"},
        {kPVA410, 0x1, resend(-35791395), rt, "32 bits"},
        {kPVA410, 0, resend(35791395), nullptr, nullptr},
        {kPVA410, 0x800, monthly(4294967295.0), nullptr, nullptr},
        {kPVA410, 0x800, monthly(4294967296.0), mt, "32 bits"},
        {kPVA410, 0x800, monthly(3.5), mt, "32 bits"},
        {kPVA410, 0x800, monthly(-1), mt, "32 bits"},
        {kPVA410, 0, monthly(3.5), nullptr, nullptr},
    };
    int row = 0;
    for (const Refusal& r : rows)
        ExpectRefusal(r, row++);
}

// A number sent as stored meets the rule of the box that shows it: what the
// box refuses typed is refused from a file or a device too, named as the
// window names the box, and nothing is sent; a marked value (a fractional
// period) is sent; a value outside a list is sent as the statement can
// carry it. Only what the model and the firmware send is looked at.
TEST(UploadValidation, NumbersMeetTheRulesOfTheirBoxes)
{
    struct Row {
        const char* model;
        int32_t features;
        StoreEdit edit;
        const char* refused;   // the field named; nullptr: the upload starts
        const char* sent;      // with refused unset: a statement starting so, or nullptr
    };
    auto cyclic = [](float period, bool enabled = true) {
        return [=](ConfigStore& s) {
            s.CyclicTimers[3].Enabled = enabled;
            s.CyclicTimers[3].Always = true;
            s.CyclicTimers[3].Period = period;
        };
    };
    auto longTimer = [](int16_t days) { return [=](ConfigStore& s) { s.LongTimers[2] = {true, days, {}}; }; };
    auto group = [](float period) { return [=](ConfigStore& s) { s.AnalogGroups[1].ActivationPeriod = period; }; };
    auto gprs = [](int32_t GprsConfig::*field, int32_t value) {
        return [=](ConfigStore& s) { s.GprsSettings.*field = value; };
    };
    auto gprs16 = [](int16_t GprsConfig::*field, int16_t value) {
        return [=](ConfigStore& s) { s.GprsSettings.*field = value; };
    };
    auto gprsText = [](QString GprsConfig::*field, const char* text) {
        return [=](ConfigStore& s) { s.GprsSettings.*field = QString::fromLatin1(text); };
    };
    auto flowRatio = [](int input, float ratio, int16_t interface = 6) {
        return [=](ConfigStore& s) {
            s.FlowInputs[input].Interface = interface;
            s.FlowInputs[input].Ratio = ratio;
        };
    };
    auto port = [](int32_t speed, int16_t parity, int16_t stopBits) {
        return [=](ConfigStore& s) {
            s.GeneralSettings.ModbusSpeed = speed;
            s.GeneralSettings.ModbusParity = parity;
            s.GeneralSettings.ModbusStopBits = stopBits;
        };
    };
    constexpr int32_t Gprs = 0x2, Ftp = 0x10, ParityStopBits = 0x2000000;
    const char* ct = "Temporizador ciclico 3: Periodo";
    const char* lt = "Temporizador largo 2: Periodo";
    const char* gprsPort = "Parametros GPRS: Puerto";
    const Row rows[] = {
        {kPVA410, 0, cyclic(60), nullptr, "CT3= 60,"},
        {kPVA410, 0, cyclic(0), nullptr, "CT3= 0,"},
        {kPVA410, 0, cyclic(1.25f), nullptr, "CT3= 1.25,"},
        {kPVA410, 0, cyclic(-5), ct, nullptr},
        {kPVA410, 0, cyclic(-0.5f), ct, nullptr},
        {kPVA410, 0, cyclic(-5, false), nullptr, "-CT3"},
        {kPVA410, 0, longTimer(0), nullptr, "LT2= 0,"},
        {kPVA410, 0, longTimer(-1), lt, nullptr},
        {kPVA410, 0, group(0.5f), nullptr, "AGRP1= 0,T= .5,"},
        {kPVA410, 0, group(-3), nullptr, "AGRP1= 0,T=-3,"},
        {kPVA410, Gprs, gprs(&GprsConfig::ServerPort, 65535), nullptr, "SERVERPORT= 65535"},
        {kPVA410, Gprs, gprs(&GprsConfig::ServerPort, 65536), gprsPort, nullptr},
        {kPVA410, Gprs, gprs(&GprsConfig::ServerPort, -1), gprsPort, nullptr},
        {kPVA410, NoFeatures, gprs(&GprsConfig::ServerPort, 70000), nullptr, nullptr},
        {kPVA410, Gprs, gprs16(&GprsConfig::ApnRetries, 0), nullptr, "APNRETRIES= 0"},
        {kPVA410, Gprs, gprs16(&GprsConfig::ApnRetries, -1), "Parametros de la APN: Reintentos de conexion", nullptr},
        {kPVA410, Gprs, gprs16(&GprsConfig::ApnRetryTime, -30), nullptr, "APNRETRYTIME=-30"},
        {kPVA410, Gprs | Ftp, gprs16(&GprsConfig::FtpRetries, -2), "Parametros FTP: Reintentos de conexion", nullptr},
        {kPVA410, Gprs, gprs16(&GprsConfig::FtpRetries, -2), nullptr, nullptr},
        {kPVA410, 0, flowRatio(1, -0.5f), nullptr, "FLOWCONF1=,UNIT=,TB= 0,REGDAYMIN,RATIO=-0.5"},
        {kPVA410, 0, flowRatio(1, 0, 0), nullptr, "FLOWCONF1=,UNIT=,TB=0,RATIO=0"},
        {"Bravik J400", 0, flowRatio(5, 0), nullptr, nullptr},
        {kPVA410, Gprs, gprsText(&GprsConfig::ServerIp, "10.0.0.1"), nullptr, "SERVERIP=10.0.0.1"},
        {kPVA410, Gprs, gprsText(&GprsConfig::ServerIp, ""), nullptr, "SERVERIP="},
        {kPVA410, Gprs, gprsText(&GprsConfig::FtpServerIp, "1.2.3.256"), nullptr, nullptr},
        {"Bravik RX5", 0, probe(true, "010.000.000.255", "1.2.3.4"), nullptr, "ONEWCONF0=,UNIT=,ONEWADD=010.000.000.255.1.2.3.4"},
        {"Bravik RX5", 0, probe(false, "0", "x"), nullptr, "ONEWCONF0=,UNIT=,ONEWADD=000.000.000.000.000.000.000.000"},
        {kPVA410, ParityStopBits, port(9, 5, 3), nullptr, "BAUD= 9,STOPBITS= 3"},
        {kPVA410, ParityStopBits, port(-1200, 2, -1), nullptr, "BAUD=-1200,EVEN,STOPBITS=-1"},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(row++);
        const UploadPlan plan = PlanAfter(r.model, r.features, r.edit);
        if (r.refused) {
            ASSERT_EQ(plan.errors.size(), 1) << plan.errors.value(0).message().toStdString();
            EXPECT_EQ(plan.errors[0].field, QString::fromUtf8(r.refused));
            EXPECT_FALSE(plan.canStart());
            continue;
        }
        EXPECT_TRUE(plan.canStart()) << plan.errors.value(0).message().toStdString();
        if (r.sent)
            EXPECT_EQ(StartingWith(plan.statements, QString::fromUtf8(r.sent)).size(), 1)
                << r.sent << " in " << plan.statements.join(QLatin1Char('\n')).toStdString();
    }
}

// What a download stores goes back as the device gave it, though the page
// would not take it typed: a flow ratio of 0, on a direct meter or an
// expansion flow or counting channel, a server named by a host name or an
// address out of range, identifier halves of four groups that are not four
// bytes.
TEST(UploadValidation, DeviceValuesGoBackUnchanged)
{
    struct Row {
        const char* model;
        int32_t features;
        StoreEdit edit;
        const char* start;   // the statement that starts so...
        const char* end;     // ...ends so
    };
    auto flow = [](float ratio) {
        return [=](ConfigStore& s) {
            s.FlowInputs[1].Interface = 6;
            s.FlowInputs[1].TimeBase = 60;
            s.FlowInputs[1].Ratio = ratio;
            s.FlowInputs[1].Alarms[0] = {};
            s.FlowInputs[1].Alarms[0].Enabled = true;
            s.FlowInputs[1].Alarms[0].Always = true;
            s.FlowInputs[1].Alarms[0].Maximum = 40;
        };
    };
    auto expansion = [](int16_t mode) {
        return [=](ConfigStore& s) {
            s.ExpChannels[3].Mode = mode;
            s.ExpChannels[3].Flow.Ratio = 0;
            s.ExpChannels[3].Counter.Ratio = 0;
        };
    };
    auto server = [](const char* data, const char* ftp) {
        return [=](ConfigStore& s) {
            s.GprsSettings.ServerIp = QString::fromLatin1(data);
            s.GprsSettings.FtpServerIp = QString::fromLatin1(ftp);
        };
    };
    constexpr int32_t Gprs = 0x2, Ftp = 0x10;
    const Row rows[] = {
        {kPVA410, 0, flow(0), "FLOWCONF1=", ",TB= 60,REGDAYMIN,RATIO=0"},
        {kPVA410, 0, flow(-0.0f), "FLOWCONF1=", ",RATIO=0"},
        // Thresholds travel as held, whatever the ratio.
        {kPVA410, 0, flow(0), "+ALMFLOW1=,INDEX= 0,MAX= 40,MIN= 0,HIST= 0,", ""},
        {"Bravik J400", 0, expansion(2), "EXPINPUTQCONF3=", ",REGDAYMIN,RATIO=0"},
        {"Bravik J400", 0, expansion(3), "EXPINPUTCCONF3=", ",RATIO=0"},
        {kPVA410, Gprs, server("datos.ejemplo.net", "ftp"), "SERVERIP=", "SERVERIP=datos.ejemplo.net"},
        {kPVA410, Gprs | Ftp, server("0", "1.2.3.256"), "FTPIP=", "FTPIP=1.2.3.256"},
        {kPVA410, Gprs | Ftp, server("10.0.0.1", "datos.ejemplo.net"), "FTPIP=", "FTPIP=datos.ejemplo.net"},
        {"Bravik RX5", 0, probe(true, "0.0.0.0", "1.2.3.4"), "ONEWCONF0=", ",ONEWADD=0.0.0.0.1.2.3.4,1WTEMP"},
        {"Bravik RX5", 0, probe(true, "40.255.1.0", "300.1.2.3"), "ONEWCONF0=", ",ONEWADD=40.255.1.0.300.1.2.3,1WTEMP"},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(row++);
        const UploadPlan plan = PlanAfter(r.model, r.features, r.edit);
        EXPECT_TRUE(plan.canStart()) << plan.errors.value(0).message().toStdString();
        const QStringList sent = StartingWith(plan.statements, QString::fromLatin1(r.start));
        ASSERT_EQ(sent.size(), 1) << plan.statements.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(sent[0].endsWith(QString::fromLatin1(r.end))) << sent[0].toStdString();
    }
}

// An enabled probe in identifier mode sends its two halves joined: each must
// be four groups, or the device would get an identifier no probe has ("0.0"
// after a reset, "." from a file without them). Four groups go as they are,
// whatever they hold; single-probe mode and a disabled probe send no halves.
TEST(UploadValidation, ProbeIdentifierHalvesAreFourGroupsEach)
{
    struct Row {
        int16_t interface;
        bool useId;
        const char* first;
        const char* second;
        QStringList refused;   // the fields named; none: the upload starts
        const char* sent;      // then the probe's statement ends so
    };
    const QString half1 = QStringLiteral("Sonda 1-Wire 0: direccion 1");
    const QString half2 = QStringLiteral("Sonda 1-Wire 0: direccion 2");
    const Row rows[] = {
        {4, true, "0", "0", {half1, half2}, nullptr},
        {5, true, "", "", {half1, half2}, nullptr},
        {4, true, "1.2.3", "4.5.6.7", {half1}, nullptr},
        {5, true, "1.2.3.4", "5.6.7.8.9", {half2}, nullptr},
        {4, true, "040.001.002.003", "004.005.006.007", {}, ",ONEWADD=040.001.002.003.004.005.006.007,1WTEMP"},
        {5, true, "300.x..", "0.0.0.0", {}, ",ONEWADD=300.x...0.0.0.0,1WHUM"},
        {4, false, "0", "", {}, ",ONEWADD=000.000.000.000.000.000.000.000,1WTEMP"},
        {0, true, "0", "0", {}, nullptr},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(row++);
        const UploadPlan plan = PlanAfter("Bravik RX5", 0, [&](ConfigStore& s) {
            probe(r.useId, r.first, r.second)(s);
            s.OneWireProbes[0].Interface = r.interface;
        });
        QStringList named;
        for (const auto& e : plan.errors) {
            named << e.field;
            EXPECT_EQ(e.problem, "no son cuatro grupos separados por puntos");
        }
        EXPECT_EQ(named, r.refused);
        EXPECT_EQ(plan.canStart(), r.refused.isEmpty());
        if (r.sent) {
            const QStringList sent = StartingWith(plan.statements, QStringLiteral("ONEWCONF0="));
            ASSERT_EQ(sent.size(), 1);
            EXPECT_TRUE(sent[0].endsWith(QString::fromLatin1(r.sent))) << sent[0].toStdString();
        } else if (r.interface == 0) {
            EXPECT_EQ(StartingWith(plan.statements, QStringLiteral("DISONEW0")).size(), 1);
        }
    }
}

// The old telephone form lists the channels a number is told about. An
// exclusion of all twelve channels it can name cannot be said (no flags would
// read as no mask at all), so it is refused; the new form says it as it is.
TEST(UploadValidation, ExclusionMaskTheOldFormCannotSay)
{
    auto excludeAll = [](ConfigStore& s) {
        GeneralConfig& g = s.GeneralSettings;
        g.PhoneNumbers[0] = QStringLiteral("600111222");
        g.PhoneMaskMode[0] = 2;
        g.PhoneMask[0].fill(EmptyChannelCode);
        const char* tags[] = {"DI0", "DI1", "DI2", "DI3", "DI4", "DI5", "DI6", "DI7", "AI0", "AI1", "AI2", "AI3"};
        int p = 0;
        for (const char* t : tags)
            g.PhoneMask[0][p++] = ChannelNameToCode(QString::fromLatin1(t));
    };
    ExpectRefusal({kPVA410, 0, excludeAll, "Lista de telefonos, entrada 0: mascara", "DI0 a DI7"}, 0);
    ExpectRefusal({kPVA410, 0x10000, excludeAll, nullptr, nullptr}, 1);
}

TEST(UploadValidation, ProblemsNeverShowTheSecretTheyName)
{
    UploadCase u(kPVA410);
    u.store->GprsSettings.ApnPassword = QStringLiteral("se,creta");
    const UploadPlan plan = u.plan(0x2);
    ASSERT_EQ(plan.errors.size(), 1);
    EXPECT_FALSE(plan.errors[0].message().contains(QStringLiteral("creta")));
    EXPECT_EQ(plan.errors[0].message(), QStringLiteral("GPRS: clave APN: contiene una coma"));
}

// The last pool line, which a download can fill, does not fit the device's
// pool: the caller is told before the upload would lose it, and the upload
// may still start.
TEST(UploadValidation, MacroLineBeyondThePoolIsAWarning)
{
    UploadCase u(kPVA410);
    u.store->MacroTable.MacroLines[55] = QStringLiteral("F2={F1}");
    u.store->MacroTable.MacroLines[56] = QStringLiteral("MACRO9={x}");
    const UploadPlan plan = u.plan(NoFeatures);
    EXPECT_TRUE(plan.canStart());
    ASSERT_EQ(plan.warnings.size(), 1);
    EXPECT_EQ(plan.warnings[0].field, QStringLiteral("Macros, linea 56: MACRO9={x}"));
    EXPECT_TRUE(plan.warnings[0].problem.contains(QStringLiteral("no se enviara")));
    EXPECT_EQ(plan.statements.back(), QStringLiteral("F2={F1}"));
}
