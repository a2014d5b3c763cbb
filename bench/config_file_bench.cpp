// Saves and opens the configuration file of a J400 MODBUS whose every record
// holds a value other than its default: the largest file a model writes
// (about 10,000 keys), the way the hub's save and open buttons do. Each is
// measured against the bare INI work on the same file in the same run: the
// save against storing the document's keys from ready-made text and writing
// the file, the open against loading that file and reading every key back.

#include "bench_support.h"
#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "shell/ini.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr double TargetRatio = 2.0;
constexpr int WarmUpRounds = 2;
constexpr int Rounds = 11;   // the median of a few rounds, so one hiccup does not count

void Fill(AlarmConfig& a, int n)
{
    a.Enabled = true;
    a.SendRestore = true;
    a.Resend = true;
    a.NotifySms = false;
    a.NotifyVoice = true;
    a.NotifyGprs = true;
    a.AlarmText = QStringLiteral("Alarma %1").arg(n);
    a.Minimum = 1.25f + n;
    a.Maximum = 100.5f + n;
    a.Hysteresis = 0.75f;
    a.Persistence = 3.0f + n % 7;
    a.Rearm = 2.0f;
    a.Always = false;
    a.StartTime = TimeOfDay::fromSeconds(3600 + n);
    a.EndTime = TimeOfDay::fromSeconds(72000 + n);
    a.Weekdays = 31;
    a.Condition = static_cast<int16_t>(1 + n % 16);
    for (int p = 0; p < 8; ++p) {
        a.ActionsHigh[p] = static_cast<int16_t>(1 + (n + p) % 149);
        a.ActionsLow[p] = static_cast<int16_t>(1 + (n + 2 * p) % 149);
        a.ActionsNormal[p] = static_cast<int16_t>(1 + (n + 3 * p) % 149);
    }
}

template <std::size_t N>
void FillAll(std::array<AlarmConfig, N>& alarms, int n)
{
    for (std::size_t c = 0; c < N; ++c)
        Fill(alarms[c], n + static_cast<int>(c));
}

std::unique_ptr<ConfigStore> FullStore(const ModelState& model)
{
    auto s = std::make_unique<ConfigStore>();
    ClearAllPages(*s, model);
    int n = 0;
    for (FlowInputConfig& f : s->FlowInputs) {
        f.Name = QStringLiteral("Caudal %1").arg(++n);
        f.Unit = QStringLiteral("m3/h");
        f.Interface = 6;
        f.Ratio = 0.5f;
        f.TimeBase = 60;
        FillAll(f.Alarms, n);
    }
    for (AnalogInputConfig& a : s->AnalogInputs) {
        a.Name = QStringLiteral("Analog %1").arg(++n);
        a.Unit = QStringLiteral("bar");
        a.Interface = 1;
        a.InputStart = 4;
        a.InputEnd = 20;
        a.ScaleEnd = 16.5f;
        a.Group = 1;
        FillAll(a.Alarms, n);
    }
    for (DigitalInputConfig& d : s->DigitalInputs) {
        d.Name = QStringLiteral("Digital %1").arg(++n);
        d.NormallyClosed = true;
        FillAll(d.Alarms, n);
    }
    for (FlagAlarmConfig& f : s->FlagAlarms)
        FillAll(f.Alarms, ++n);
    for (MathChannelConfig& m : s->MathChannels) {
        m.Name = QStringLiteral("Math %1").arg(++n);
        m.Interface = 6;
        m.Equation = QStringLiteral("F1=A0*2+A1");
        FillAll(m.Alarms, n);
    }
    for (ModbusChannelConfig& m : s->ModbusChannels) {
        m.Name = QStringLiteral("MODBUS %1").arg(++n);
        m.Unit = QStringLiteral("kW");
        m.Group = 2;
        m.AnalogMode = true;
        m.SlaveAddress = static_cast<int16_t>(1 + n % 200);
        m.RegisterAddress = 40001 + n;
        m.ValueType = 2;
        m.LittleEndian = true;
        m.Multiplier = 0.1f;
        m.Constant = -3.5f;
        m.Mask = 255;
        m.Negate = true;
        FillAll(m.Alarms, n);
    }
    for (int k = 0; k <= 15; ++k) {
        CyclicTimerConfig& c = s->CyclicTimers[k];
        c.Enabled = true;
        c.Period = 300;
        c.Always = false;
        c.StartTime = TimeOfDay::fromHms(8, 0, 0);
        c.EndTime = TimeOfDay::fromHms(20, 30, 0);
        c.Weekdays = 62;
        c.Condition = 3;
        s->WeeklyTimers[k].Enabled = true;
        s->WeeklyTimers[k].RunTime = TimeOfDay::fromHms(6, 15, 0);
        s->WeeklyTimers[k].Weekdays = 1;
        s->MonthlyTimers[k].Enabled = true;
        s->MonthlyTimers[k].DaysOfMonth = 4294967295.0;
        s->LongTimers[k].Enabled = true;
        s->LongTimers[k].PeriodDays = 30;
        for (int p = 0; p < 8; ++p) {
            c.Actions[p] = static_cast<int16_t>(1 + p);
            s->WeeklyTimers[k].Actions[p] = static_cast<int16_t>(2 + p);
            s->MonthlyTimers[k].Actions[p] = static_cast<int16_t>(3 + p);
            s->LongTimers[k].Actions[p] = static_cast<int16_t>(4 + p);
        }
    }
    for (int i = 0; i < model.FlowCount; ++i)
        s->FlowInputs[i].TotalRatio = 0.01f;   // the model's inputs only: the file holds no others
    GeneralConfig& g = s->GeneralSettings;
    g.DeviceName = QStringLiteral("Depuradora Norte");
    g.SmsCentre = QStringLiteral("+34609090909");
    for (int i = 0; i < 20; ++i) {
        g.PhoneNumbers[i] = QStringLiteral("+346001%1").arg(i, 5, 10, QLatin1Char('0'));
        g.PhonePriority[i] = static_cast<int16_t>(i % 9);
        g.PhoneMaskMode[i] = 1;
        g.PhoneMask[i].fill(255);
        g.PhoneMask[i][0] = 21;
        g.PhoneMask[i][1] = 61;
    }
    g.ModbusSpeed = 19200;
    g.ModbusMaster = false;
    g.ModbusAddress = 12;
    for (int i = 0; i < 56; ++i)
        s->MacroTable.MacroLines[i] = QStringLiteral("MACRO%1={S1;W5;R1}").arg(i);
    for (int i = 0; i < 251; ++i)
        s->VoiceAuthSettings.TelList[i] = QStringLiteral("+346002%1").arg(i, 5, 10, QLatin1Char('0'));
    s->VoiceAuthSettings.TelMacro = 4;
    s->GprsSettings.ApnServer = QStringLiteral("internet.example");
    s->GprsSettings.ServerIp = QStringLiteral("192.168.10.20");
    s->GprsSettings.ServerPort = 5000;
    for (AnalogGroupConfig& group : s->AnalogGroups) {
        group.Output = 2;
        group.ExcitationVoltage = 12;
        group.ActivationPeriod = 150;
    }
    return s;
}

// The keys of a document in file order, as the bare INI write stores them.
struct DocumentKeys {
    QList<QString> sections, keys, values;
};

DocumentKeys KeysOf(const IniClass& ini)
{
    DocumentKeys d;
    for (const QString& section : ini.sectionNames())
        for (const QString& key : ini.GetSection(section)) {
            d.sections.append(section);
            d.keys.append(key);
            d.values.append(ini.ReadKey(section, key));
        }
    return d;
}

// Prints the time against twice the reference, then the ratio; false when
// the ratio is above the target.
bool Report(const char* figure, double ms, const char* reference, double referenceMs)
{
    const double ratio = ms / referenceMs;
    const bool ok = ratio <= TargetRatio;
    std::printf("%s: %.2f ms (target %.2f ms) %s\n", figure, ms, TargetRatio * referenceMs, ok ? "ok" : "MISSED");
    std::printf("%s / %s %.2f ms: %.2f ratio (target %.2f) %s\n", figure, reference, referenceMs, ratio, TargetRatio,
                ok ? "ok" : "MISSED");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    const QString path = dir.filePath(QStringLiteral("j400modbus.bvk"));

    ModelState model;
    model.TargetDeviceChange(QStringLiteral("Bravik J400 MODBUS"));
    const auto store = FullStore(model);
    auto working = std::make_unique<ConfigStore>(*store);
    SilentPrompts prompts;

    const QString barePath = dir.filePath(QStringLiteral("bare.bvk"));
    const DocumentKeys doc = KeysOf(BuildConfigDocument(*store, model));

    // The bare INI work on the same document: the keys stored from text
    // prepared beforehand, the file written; the file loaded, every key
    // read back. Returns false when a step fails or a key reads back wrong.
    auto bareWrite = [&] {
        IniClass ini;
        ini.NewINI();
        for (qsizetype i = 0; i < doc.keys.size(); ++i)
            WriteIniKey(doc.values[i], doc.sections[i], doc.keys[i], ini);
        return ini.SaveINI(barePath);
    };
    auto bareRead = [&] {
        const std::optional<IniFile> file = IniFile::load(path);
        if (!file)
            return false;
        qsizetype wrong = 0;
        for (qsizetype i = 0; i < doc.keys.size(); ++i)
            wrong += ReadIniKey(doc.sections[i], doc.keys[i], *file) != doc.values[i];
        return wrong == 0;
    };
    auto configSave = [&] { return SaveConfigFile(path, *store, model, prompts); };
    auto configOpen = [&] {
        const ConfigOpenResult result = OpenConfigFile(path, true, *working, model, prompts);
        return result.read && prompts.messages == 0;
    };
    // Runs f and appends its time (after the warm-up) to ms.
    auto timed = [](auto f, QList<double>& ms, bool keep) {
        QElapsedTimer t;
        t.start();
        const bool done = f();
        if (keep)
            ms.append(t.nsecsElapsed() / 1e6);
        return done;
    };

    // Each round times both sides of each pair back to back, the order
    // swapped every round, so that a slow spell of the machine falls on both.
    QList<double> saveMs, bareWriteMs, openMs, bareReadMs;
    for (int round = 0; round < WarmUpRounds + Rounds; ++round) {
        const bool keep = round >= WarmUpRounds;
        const bool configFirst = round % 2 == 0;
        bool done = true;
        if (configFirst) {
            done = timed(configSave, saveMs, keep) && timed(bareWrite, bareWriteMs, keep) && done;
            done = timed(configOpen, openMs, keep) && timed(bareRead, bareReadMs, keep) && done;
        } else {
            done = timed(bareWrite, bareWriteMs, keep) && timed(configSave, saveMs, keep) && done;
            done = timed(bareRead, bareReadMs, keep) && timed(configOpen, openMs, keep) && done;
        }
        if (!done) {
            std::fprintf(stderr, "a save, an open or a bare INI write or read failed\n");
            return 2;
        }
    }
    // The reference must be the work on the very file the save writes.
    QFile saved(path), bare(barePath);
    if (!saved.open(QIODevice::ReadOnly) || !bare.open(QIODevice::ReadOnly) || saved.readAll() != bare.readAll()) {
        std::fprintf(stderr, "the bare INI write gave another file than the save\n");
        return 2;
    }
    // An opened file starts from a fresh store: what the file does not hold
    // (elements beyond the model's counts, slots only a download writes) is
    // not carried over, so the check is that the opened store saves the
    // same file again.
    if (BuildConfigDocument(*working, model).OutputINI() != BuildConfigDocument(*store, model).OutputINI()) {
        std::fprintf(stderr, "the opened file differs from the saved store\n");
        return 2;
    }

    bool ok = Report("config save J400 MODBUS", Median(saveMs), "bare INI write", Median(bareWriteMs));
    ok = Report("config open J400 MODBUS", Median(openMs), "bare INI read", Median(bareReadMs)) && ok;
    return ok ? 0 : 1;
}
