/*
 * Plays the configuration side of a simulated device, which it keeps as a list of comma-separated
 * text lines. Request "#42" sends those lines out. "#45" requests collect statements in a state
 * kept per device, and "#46" applies the collected run to the lines. Applying parses a statement
 * into key, index, value and parts, lets a chain of readers claim it by key, and writes the result
 * as a replaced, added or removed line. Lines have to arrive before their closing request, and
 * statements take effect in arrival order, so a clearing statement must precede what refills its
 * list. The transfer options can lose, corrupt, refuse or silence a chosen step.
 */
#include "sim/sim_config.h"

#include "link/framing.h"
#include "sim/sim_handlers.h"

#include <QByteArrayList>
#include <QRegularExpression>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

// ---- one statement as the firmware reads it ----------------------------------

struct Part {
    QByteArray name;
    std::optional<QByteArray> value;   // none for a bare flag (",NC", ",PRV2")
};

// "KEYi=value,NAME=value,FLAG,...": the key word, the index glued to it, the
// first value and the comma-separated parts.
struct Statement {
    QByteArray key;
    // Stays -1 when no digits are glued to the key; the readers use the sign to tell device-wide
    // statements from those about one element.
    int index = -1;
    // None when the head has no "=", which differs from "KEY=" with an empty value; first() reads
    // both as empty text.
    std::optional<QByteArray> value;
    QList<Part> parts;

    QByteArray first() const { return value.value_or(QByteArray()); }
    // Matches a whole bare part, with case and blanks counting: ",NC" satisfies flag("NC"), while
    // ",NC=1" and ",NC2" do not.
    bool flag(const char* name) const
    {
        for (const Part& p : parts)
            if (!p.value && p.name == name)
                return true;
        return false;
    }
    bool has(const char* name) const { return named(name).has_value(); }
    // The first part with that name and an "=" wins. "NAME=" yields an empty value rather than
    // none, so has() is true for it.
    std::optional<QByteArray> named(const char* name) const
    {
        for (const Part& p : parts)
            if (p.value && p.name == name)
                return p.value;
        return std::nullopt;
    }
    QByteArray text(const char* name) const { return named(name).value_or(QByteArray()); }
    // A bare flag with its number glued to it: "PRV2" gives "2".
    std::optional<QByteArray> flagNumber(const char* name) const
    {
        // A prefix match on bare parts: ",PRV" alone gives an empty text, which num() then turns
        // into "0".
        for (const Part& p : parts)
            if (!p.value && p.name.startsWith(name))
                return p.name.mid(qsizetype(qstrlen(name)));
        return std::nullopt;
    }
};

// Splits at every comma before anything else, so a comma inside a value would start a new part.
// "DINAME3=Pump,NC" becomes key "DINAME", index 3, value "Pump" and one bare part "NC".
Statement parseStatement(const QByteArray& text)
{
    Statement st;
    const QList<QByteArray> chunks = text.split(',');
    QByteArray head = chunks.value(0);
    const qsizetype eq = head.indexOf('=');
    if (eq >= 0) {
        // The first "=" divides the head; later ones stay in the value. The value has to be cut
        // off before the index is searched, or its digits would be taken for the index.
        st.value = head.mid(eq + 1);
        head.truncate(eq);
    }
    qsizetype digits = head.size();
    while (digits > 0 && head[digits - 1] >= '0' && head[digits - 1] <= '9')
        --digits;
    // Both ends are tested: a head without trailing digits has no index, and a head made of digits
    // alone stays whole as the key.
    if (digits > 0 && digits < head.size()) {
        st.index = head.mid(digits).toInt();
        head.truncate(digits);
    }
    st.key = head;
    for (qsizetype i = 1; i < chunks.size(); ++i) {
        const QByteArray& chunk = chunks[i];
        const qsizetype peq = chunk.indexOf('=');
        if (peq < 0)
            st.parts.append({chunk, std::nullopt});
        else
            st.parts.append({chunk.left(peq), chunk.mid(peq + 1)});
    }
    return st;
}

// ---- values -------------------------------------------------------------------

// A number as the statement carried it, without its blank; "" reads as 0.
QByteArray num(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    return t.isEmpty() ? QByteArray("0") : t;
}

// A part that is missing and a part that is empty both become "0", so numeric fields of a line are
// not left blank.
QByteArray num(const std::optional<QByteArray>& text)
{
    return num(text.value_or(QByteArray()));
}

// "H:MM:SS" (or "H:MM") as seconds after midnight.
int secondsOf(const QByteArray& time)
{
    // Missing pieces count as 0: "7:30" gives 7 * 3600 + 30 * 60 = 27000, and an empty text gives
    // midnight.
    const QList<QByteArray> hms = time.trimmed().split(':');
    return hms.value(0).toInt() * 3600 + hms.value(1).toInt() * 60 + hms.value(2).toInt();
}

// Seven "1"/"0" characters, Monday first, as the weekday number.
int weekNumberOf(const QByteArray& bits)
{
    // Monday is bit 0, so "1111100" gives 1 + 2 + 4 + 8 + 16 = 31. Days beyond a short text stay
    // off.
    int w = 0;
    for (qsizetype d = 0; d < bits.size() && d < 7; ++d)
        if (bits[d] == '1')
            w |= 1 << d;
    return w;
}

// Action codes " 3 12 40" as the eight positions of a list.
QByteArrayList actionCodes(const QByteArray& text)
{
    QByteArrayList codes;
    // Codes after the eighth are dropped. The empty test is for a text without codes, which splits
    // into one empty piece; " 3 12 40" ends as 3, 12, 40 and five zeros.
    for (const QByteArray& c : text.simplified().split(' '))
        if (!c.isEmpty() && codes.size() < 8)
            codes << c;
    while (codes.size() < 8)
        codes << "0";
    return codes;
}

QByteArray n(int value)
{
    return QByteArray::number(value);
}

// ---- the configuration lines ----------------------------------------------------

// What a line describes: its key and element (and slot), "" for the pool
// lines, of which every one is kept.
QByteArray identityOf(const QByteArray& line)
{
    // Keys with one line per device, where the key alone is the identity and a new value replaces
    // the old line.
    static const QByteArrayList single = {"DNAME", "SMC", "PTLF", "REST", "RENVT", "RENVN", "SRATE",
                                          "MODBUS.PRM", "GPRS", "ZTR"};
    const QList<QByteArray> f = line.split(',');
    const QByteArray& key = f[0];
    if (key == "MACROS" || key == "F")
        return {};
    // Alarm lines also carry a slot, so "DIGITAL.ALM,2,0" and "DIGITAL.ALM,2,1" stand side by
    // side. Trimming makes a number padded with blanks match one without.
    if (key.endsWith(".ALM") || key.endsWith(".ACT"))
        return key + ',' + f.value(1).trimmed() + ',' + f.value(2).trimmed();
    if (single.contains(key))
        return key;
    return key + ',' + f.value(1).trimmed();
}

bool isPoolLine(const QByteArray& line)
{
    // The comma belongs to the test: without it "F" would also match lines such as "FLAG.ALM".
    return line.startsWith("MACROS,") || line.startsWith("F,");
}

// The configuration in its output order. A replaced line keeps its position and a new one goes to
// the end, so applying a statement does not reshuffle the rest.
class ConfigLines {
public:
    explicit ConfigLines(const QList<QByteArray>& lines)
    {
        for (const QByteArray& line : lines)
            m_entries.append({identityOf(line), line});
    }

    // Replaces the line of what `fields` describes, or adds it at the end.
    void set(const QByteArrayList& fields)
    {
        const QByteArray line = fields.join(',');
        const QByteArray id = identityOf(line);
        // Pool lines have an empty identity and skip the search; otherwise each new one would
        // overwrite the first pool line found.
        if (!id.isEmpty())
            for (Entry& e : m_entries)
                if (e.id == id) {
                    e.line = line;
                    return;
                }
        m_entries.append({id, line});
    }
    // The id must be written as identityOf() builds it, key and number without blanks. An empty id
    // would match every pool line.
    void remove(const QByteArray& id)
    {
        m_entries.removeIf([&](const Entry& e) { return e.id == id; });
    }
    // For removals that span several identities; the predicate is given the line's text, not its
    // id.
    template <typename Pred>
    void removeIf(Pred pred)
    {
        m_entries.removeIf([&](const Entry& e) { return pred(e.line); });
    }
    int count(const QByteArray& key) const
    {
        int c = 0;
        for (const Entry& e : m_entries)
            c += e.line.startsWith(key + ',') ? 1 : 0;
        return c;
    }
    // The fields of the line `id`, or `fallback` when there is none.
    QByteArrayList fields(const QByteArray& id, const QByteArray& fallback) const
    {
        for (const Entry& e : m_entries)
            if (e.id == id)
                return e.line.split(',');
        return fallback.split(',');
    }
    QList<QByteArray> lines() const
    {
        QList<QByteArray> out;
        for (const Entry& e : m_entries)
            out << e.line;
        return out;
    }

private:
    struct Entry {
        // Worked out once on entry. It stays right because set() replaces a line only with one of
        // the same identity.
        QByteArray id;
        QByteArray line;
    };
    QList<Entry> m_entries;
};

// ---- the firmware's reading of the statements ---------------------------------------

enum class Flavour { Analog, Digital, Flag };

// Ties the member named in an alarm statement to the two lines it writes: the settings and the
// actions.
struct AlarmMember {
    const char* member;   // what follows "+ALM" / "-ALM"
    const char* alarmKey;
    const char* actionKey;
    // Decides the order of the settings fields and which action lists are read and interleaved.
    Flavour flavour;
};

constexpr AlarmMember AlarmMembers[] = {
    {"D", "DIGITAL.ALM", "DIGITAL.ACT", Flavour::Digital},
    {"A", "ANALOG.ALM", "ANALOG.ACT", Flavour::Analog},
    {"FLOW", "CAUDAL.ALM", "CAUDAL.ACT", Flavour::Analog},
    {"F", "FLAG.ALM", "FLAG.ACT", Flavour::Flag},
    {"MB", "MODBUS.ALM", "MODBUS.ACT", Flavour::Analog},
    {"OW", "ONEWIRE.ALM", "ONEWIRE.ACT", Flavour::Analog},
    {"EXPINPUTD", "EXPINPUT.D.ALM", "EXPINPUT.D.ACT", Flavour::Digital},
    {"EXPINPUTQ", "EXPINPUT.Q.ALM", "EXPINPUT.Q.ACT", Flavour::Analog},
    {"EXPINPUTA", "EXPINPUT.A.ALM", "EXPINPUT.A.ACT", Flavour::Analog},
    {"M", "MATH.ALM", "MATH.ACT", Flavour::Analog},
    {"AUX", "AUX.ALM", "AUX.ACT", Flavour::Analog},
};

// Compares the whole member, so "F" and "FLOW" do not clash and the order of the table does not
// matter. An unknown member gives null.
const AlarmMember* alarmMember(const QByteArray& member)
{
    for (const AlarmMember& m : AlarmMembers)
        if (member == m.member)
            return &m;
    return nullptr;
}

// The notify bits of an alarm: SMS 1, voice 2, restore 4, resend 8, GPRS 16.
// SMS is the firmware's default notification: it is on unless the statement
// says ",NOSEND" or ",GPRS" alone.
int notifyBits(const Statement& st)
{
    // For example, ",SREST,GPRS" gives 4 + 16 = 20, while a statement with none of these flags
    // gives 1.
    int b = 0;
    if (st.flag("SREST"))
        b |= 4;
    if (st.flag("RESEND"))
        b |= 8;
    if (st.flag("RING"))
        b |= 2;
    // The combined flag is a name of its own, so it does not count as "GPRS"; it sets both
    // channels, 16 + 1 = 17.
    if (st.flag("GPRS&SMS"))
        b |= 16 | 1;
    else if (st.flag("GPRS"))
        b |= 16;
    else if (!st.flag("NOSEND"))
        b |= 1;
    return b;
}

// Start and end seconds and weekday number of a window; a statement without
// one watches always: every day, all day.
struct Window {
    int start = 0;
    // One past the last second of the day, 24 * 3600; the 127 below has the bits of all seven days
    // set.
    int end = 86400;
    int week = 127;
};

Window windowOf(const Statement& st)
{
    // START alone decides whether there is a window. Once it is given, a missing STOP or WEEK
    // reads as 0, not as the defaults. "START=8:00,STOP=18:30,WEEK=1111100" gives 28800, 66600 and
    // 31.
    if (!st.has("START"))
        return {};
    return {secondsOf(st.text("START")), secondsOf(st.text("STOP")), weekNumberOf(st.text("WEEK"))};
}

// Starts from the device's present lines and changes them one statement at a time, so whatever no
// statement mentions is carried over.
class Firmware {
public:
    Firmware(const QList<QByteArray>& lines, int32_t features) : m_lines(lines), m_features(features) {}

    // Returns false when no reader knows the statement; the lines are then unchanged.
    bool take(const QByteArray& text);
    QList<QByteArray> lines() const { return m_lines.lines(); }

private:
    bool general(const Statement& st);
    bool timer(const Statement& st);
    bool inputs(const Statement& st);
    bool modbus(const Statement& st);
    bool expansion(const Statement& st);
    bool others(const Statement& st);
    void alarm(const Statement& st, const AlarmMember& m, bool enabled);
    void phone(const Statement& st);
    void timerActions(const char* key, int k, const Statement& st);
    // Changes one field of a line and keeps the others. Fields count from 1, the key being field
    // 1.
    void setField(const QByteArray& id, const QByteArray& fallback, int field, const QByteArray& value);
    void removeExpansionChannel(int i);

    ConfigLines m_lines;
    // Feature bits of the device; they choose the form of the telephone lines in phone().
    int32_t m_features;
};

bool Firmware::take(const QByteArray& text)
{
    // A pool line: "MACRO" or "F", the number, "={", the body, "}".
    static const QRegularExpression pool(QStringLiteral("^(MACRO|F)(-?[0-9]+)=\\{"));
    // Pool lines are recognised before the general parsing because their bodies may hold commas,
    // which parseStatement() would split at.
    const QRegularExpressionMatch m = pool.match(QString::fromLatin1(text));
    if (m.hasMatch()) {
        const qsizetype open = text.indexOf('{');
        const qsizetype close = text.indexOf('}', open + 1);
        // The body ends at the first "}"; without one, the length -1 takes the rest of the text.
        // In "F12={1,2}" the braces are at 4 and 8, so 3 characters are taken and the line is
        // "F,12,{1,2}".
        const QByteArray body = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
        m_lines.set({m.captured(1) == QLatin1String("MACRO") ? QByteArray("MACROS") : QByteArray("F"),
                     m.captured(2).toLatin1(), '{' + body + '}'});
        return true;
    }
    const Statement st = parseStatement(text);
    if (st.key.startsWith("+ALM") || st.key.startsWith("-ALM")) {
        // Skips the four characters of "+ALM" or "-ALM"; the index is already off the key, so
        // "+ALMEXPINPUTD3" leaves "EXPINPUTD".
        const AlarmMember* member = alarmMember(st.key.mid(4));
        if (!member || st.index < 0)
            return false;
        alarm(st, *member, st.key.startsWith('+'));
        return true;
    }
    // The chain stops at the first reader that returns true, so one statement is handled by one
    // reader.
    return general(st) || timer(st) || inputs(st) || modbus(st) || expansion(st) || others(st);
}

bool Firmware::general(const Statement& st)
{
    static const std::map<QByteArray, QByteArray> texts = {
        {"ID", "DNAME"}, {"CSM", "SMC"}, {"PTLF", "PTLF"}, {"REST", "REST"},
    };
    static const std::map<QByteArray, QByteArray> numbers = {
        {"RETRYMAX", "RENVN"}, {"RETRYTIME", "RENVT"}, {"SAMPLERATE", "SRATE"},
    };
    // A glued index rules the statement out: "ID=x" sets the name, "ID3=x" is not taken here.
    if (auto it = texts.find(st.key); it != texts.end() && st.index < 0) {
        m_lines.set({it->second, st.first()});
        return true;
    }
    if (auto it = numbers.find(st.key); it != numbers.end() && st.index < 0) {
        m_lines.set({it->second, num(st.first())});
        return true;
    }
    if (st.key == "CLRTLF") {
        m_lines.removeIf([](const QByteArray& line) { return line.startsWith("TLF,"); });
        return true;
    }
    if (st.key == "+TLF") {
        phone(st);
        return true;
    }
    return false;
}

// The telephone list fills from entry 0 in the order the numbers come.
void Firmware::phone(const Statement& st)
{
    // The count of lines present serves as the next number: with entries 0 and 1 stored the new
    // one is 2. This relies on a list without gaps, and here telephone lines are removed only all
    // together, by CLRTLF.
    const int entry = m_lines.count("TLF");
    QByteArrayList f = {"TLF", n(entry), st.first(), num(st.named("Prio")), num(st.flagNumber("PRV"))};
    if (m_features & 0x10000) {
        // A mode and sixteen channel codes; 255 is an empty position.
        QByteArrayList codes = st.text("MASK").simplified().split(' ');
        // Splitting an empty text leaves one empty piece, which would otherwise take up a position
        // as a blank code.
        codes.removeAll(QByteArray());
        while (codes.size() < 16)
            codes << "255";
        // The "0" fills the field where the other form puts its channel mask, so the mode and
        // codes begin one field later. Codes beyond sixteen are cut.
        f << "0" << num(st.flagNumber("MASKMODE")) << codes.mid(0, 16);
    } else {
        // A bit per channel the number is told about: DI0..DI7, AI0..AI3;
        // no channel named means every channel.
        int mask = 0;
        // Digital channels use bits 0 to 7 and analog ones bits 8 to 11, so ",D1,A0" gives 2 + 256
        // = 258.
        for (int d = 0; d < 8; ++d)
            if (st.flag(QByteArray("D" + n(d)).constData()))
                mask |= 1 << d;
        for (int a = 0; a < 4; ++a)
            if (st.flag(QByteArray("A" + n(a)).constData()))
                mask |= 1 << (8 + a);
        // Both values mean all channels, but -1 sets all 32 bits and is written as "-1", while
        // 65535 sets the low sixteen.
        if (mask == 0)
            mask = (m_features & 0x100) ? -1 : 65535;
        f << n(mask);
    }
    m_lines.set(f);
}

// The line is written even without an ACT part, as eight zeros, so redefining a timer clears the
// actions it had.
void Firmware::timerActions(const char* key, int k, const Statement& st)
{
    m_lines.set(QByteArrayList{key, n(k)} + actionCodes(st.text("ACT")));
}

bool Firmware::timer(const Statement& st)
{
    struct Kind {
        const char* on;
        const char* off;
        const char* key;
        const char* actions;
    };
    static const Kind kinds[] = {
        {"LT", "-LT", "LTIMER", "LTIMER.ACTION"},
        {"CT", "-CT", "CTIMER", "CTIMER.ACTION"},
        {"WT", "-WT", "WTIMER", "WTIMER.ACTION"},
        {"MT", "-MT", "MTIMER", "MTIMER.ACTION"},
    };
    for (const Kind& kind : kinds) {
        const int k = st.index;
        if (k < 0)
            continue;
        // Switching a timer off drops both its lines, the settings and the actions, so no actions
        // stay behind for a number no longer in use.
        if (st.key == kind.off) {
            m_lines.remove(QByteArray(kind.key) + ',' + n(k));
            m_lines.remove(QByteArray(kind.actions) + ',' + n(k));
            return true;
        }
        if (st.key != kind.on)
            continue;
        const QByteArray key = kind.key;
        if (key == "LTIMER") {
            m_lines.set({key, n(k), num(st.first())});
        } else if (key == "CTIMER") {
            // The weekday number comes first here, before start and end, unlike the alarm lines,
            // where it follows them.
            const Window w = windowOf(st);
            m_lines.set({key, n(k), n(w.week), n(w.start), n(w.end), num(st.first()), num(st.named("EQ"))});
        } else if (key == "WTIMER") {
            // The first value is a time of day. There is no default window in this case: a missing
            // WEEK gives 0, no day at all.
            m_lines.set({key, n(k), n(weekNumberOf(st.text("WEEK"))), n(secondsOf(st.first()))});
        } else {
            // MASK is passed on as the number it is, not read as seven day characters.
            m_lines.set({key, n(k), num(st.named("MASK")), n(secondsOf(st.first()))});
        }
        // Together the two lines for "LT2=60,ACT=3 12" are "LTIMER,2,60" and
        // "LTIMER.ACTION,2,3,12,0,0,0,0,0,0".
        timerActions(kind.actions, k, st);
        return true;
    }
    return false;
}

void Firmware::alarm(const Statement& st, const AlarmMember& m, bool enabled)
{
    const QByteArray i = n(st.index);
    // An alarm without INDEX belongs to slot 0.
    const QByteArray slot = num(st.named("INDEX"));
    if (!enabled) {
        // A slot switched off is no longer reported.
        m_lines.remove(QByteArray(m.alarmKey) + ',' + i + ',' + slot);
        m_lines.remove(QByteArray(m.actionKey) + ',' + i + ',' + slot);
        return;
    }
    const Window w = windowOf(st);
    const QByteArrayList window = {n(w.start), n(w.end), n(w.week), n(notifyBits(st))};
    QByteArrayList settings = {m.alarmKey, i, slot, st.first()};
    QByteArrayList actions = {m.actionKey, i, slot};
    switch (m.flavour) {
    case Flavour::Analog: {
        // The limits come before the window and EQ and P after it; a reader goes by position, so
        // fields left out of the statement are still written as 0.
        settings << num(st.named("MIN")) << num(st.named("MAX")) << num(st.named("HIST")) << window
              << num(st.named("EQ")) << num(st.named("P"));
        const QByteArrayList hi = actionCodes(st.text("ACTHI"));
        const QByteArrayList nom = actionCodes(st.text("ACTNOM"));
        const QByteArrayList lo = actionCodes(st.text("ACTLO"));
        // Codes are stored by position, not by list: high, normal and low of position 0, then of
        // position 1, giving 24 codes.
        for (int j = 0; j < 8; ++j)
            actions << hi[j] << nom[j] << lo[j];
        break;
    }
    case Flavour::Digital: {
        // "+ALMD2=Door,PC=5,INDEX=1" becomes "DIGITAL.ALM,2,1,Door,5,0,0,86400,127,1,0": PC and
        // PO, the all-day window, SMS as the default notification, then EQ.
        settings << num(st.named("PC")) << num(st.named("PO")) << window << num(st.named("EQ"));
        const QByteArrayList close = actionCodes(st.text("ACTCLOSE"));
        const QByteArrayList open = actionCodes(st.text("ACTOPEN"));
        for (int j = 0; j < 8; ++j)
            actions << close[j] << open[j];
        break;
    }
    case Flavour::Flag: {
        // In this flavour the window precedes PC and PO, the reverse of the digital order.
        settings << window << num(st.named("PC")) << num(st.named("PO"));
        const QByteArrayList hi = actionCodes(st.text("ACTHI"));
        const QByteArrayList lo = actionCodes(st.text("ACTLO"));
        for (int j = 0; j < 8; ++j)
            actions << hi[j] << lo[j];
        break;
    }
    }
    // Both lines are replaced as a pair, so an alarm sent again without actions ends up with zeros
    // instead of its former codes.
    m_lines.set(settings);
    m_lines.set(actions);
}

bool Firmware::inputs(const Statement& st)
{
    const QByteArray i = n(st.index);
    if (st.index < 0)
        return false;
    if (st.key == "DINAME") {
        m_lines.set({"DIGITAL", i, st.first(), st.flag("NC") ? "1" : "0"});
    } else if (st.key == "AICONF") {
        // The firmware's sensor types; an input sent without one measures 4-20 mA.
        QByteArray code = "1";
        if (st.flag("5V"))
            code = "2";
        else if (st.flag("10V"))
            code = "3";
        else if (st.flag("PRESSURE"))
            code = "4";
        // UNIT is text and may stay empty, while the scale values pass through num() and become
        // "0" when missing.
        m_lines.set({"ANALOG", i, st.first(), st.text("UNIT"), code, num(st.named("GROUP")), num(st.named("BSVAL")),
                     num(st.named("BSUNIT")), num(st.named("FSVAL")), num(st.named("FSUNIT"))});
    } else if (st.key == "DISAI") {
        // Takes out the input's own line; its alarm lines have other identities and need their own
        // "-ALM" statements.
        m_lines.remove("ANALOG," + i);
    } else if (st.key == "FLOWCONF") {
        m_lines.set({"CAUDAL", i, st.first(), st.text("UNIT"), num(st.named("TB")), num(st.named("RATIO"))});
    } else if (st.key == "TOTALRATIO") {
        m_lines.set({"TOTALRATIO", i, num(st.first())});
    } else if (st.key == "AGRP") {
        m_lines.set({"GROUP", i, num(st.first()), num(st.named("V")), num(st.named("T"))});
    } else {
        return false;
    }
    return true;
}

void Firmware::setField(const QByteArray& id, const QByteArray& fallback, int field, const QByteArray& value)
{
    QByteArrayList f = m_lines.fields(id, fallback);
    // Pads a short line until the field exists, since the assignment below indexes it directly.
    while (f.size() < field)
        f << QByteArray();
    f[field - 1] = value;
    m_lines.set(f);
}

bool Firmware::modbus(const Statement& st)
{
    // The port: speed, role (0 master, 1 slave), own address, parity, stop bits.
    static const QByteArray port = "MODBUS.PRM";
    // Used when there is no port line yet: "BAUD=19200,EVEN" on its own then gives
    // "MODBUS.PRM,19200,0,1,2,1".
    static const QByteArray portDefault = "MODBUS.PRM,9600,0,1,0,1";
    if (st.key == "BAUD" && st.index < 0) {
        setField(port, portDefault, 2, num(st.first()));
        const char* parities[] = {"NONE", "ODD", "EVEN"};
        // The position in the list is the stored parity code. Without a parity flag the earlier
        // parity stays, and the same holds for the stop bits.
        for (int p = 0; p < 3; ++p)
            if (st.flag(parities[p]))
                setField(port, portDefault, 5, n(p));
        if (st.has("STOPBITS"))
            setField(port, portDefault, 6, num(st.named("STOPBITS")));
        return true;
    }
    if (st.key == "MBSLAVE" && st.index < 0) {
        setField(port, portDefault, 3, num(st.first()));
        return true;
    }
    if (st.key == "MBSLAVEADD" && st.index < 0) {
        setField(port, portDefault, 4, num(st.first()));
        return true;
    }
    if (st.index < 0)
        return false;
    const QByteArray i = n(st.index);
    if (st.key == "MBCONF") {
        // 32BIT is tested first and wins if FLOAT is there too; with neither flag the type is 0.
        const QByteArray type = st.flag("32BIT") ? "1" : st.flag("FLOAT") ? "2" : "0";
        m_lines.set({"MODBUS", i, st.first(), st.text("UNIT"), num(st.named("SLAVE")), num(st.named("REGADD")),
                     num(st.named("RATIO")), num(st.named("CONST")), num(st.named("MASK")),
                     st.flag("NEGATE") ? "1" : "0", type, st.flag("LITTLEENDIAN") ? "1" : "0",
                     num(st.named("GROUP"))});
    } else if (st.key == "DISMB") {
        m_lines.remove("MODBUS," + i);
    } else if (st.key == "ONEWCONF") {
        // The probe's type (1 temperature, 2 humidity) and its eight ID bytes.
        QByteArrayList id = st.text("ONEWADD").split('.');
        // A short address is filled with "000" at its end; one with more than eight bytes is cut
        // when the line is built.
        while (id.size() < 8)
            id << "000";
        m_lines.set(QByteArrayList{"ONEWIRE", i, st.first(), st.text("UNIT"), st.flag("1WHUM") ? "2" : "1"}
                    + id.mid(0, 8));
    } else if (st.key == "DISONEW") {
        m_lines.remove("ONEWIRE," + i);
    } else {
        return false;
    }
    return true;
}

// Every line of expansion channel i: the channel has one kind at a time.
void Firmware::removeExpansionChannel(int i)
{
    // The prefix also covers the channel's alarm and action lines, such as "EXPINPUT.D.ALM,3,...".
    // Alarms of a channel must therefore be sent after its configuration, or they are wiped with
    // the old kind.
    m_lines.removeIf([i](const QByteArray& line) {
        const QList<QByteArray> f = line.split(',');
        return f[0].startsWith("EXPINPUT.") && f.value(1).trimmed().toInt() == i;
    });
}

bool Firmware::expansion(const Statement& st)
{
    static const QByteArrayList keys = {"DISEXPINPUT", "EXPINPUTDCONF", "EXPINPUTQCONF", "EXPINPUTCCONF",
                                        "EXPINPUTACONF", "EXPINPUTDOCONF"};
    // Tested before the removal below, so that a statement for another reader, such as "MCCONF3",
    // does not wipe expansion channel 3.
    if (st.index < 0 || !keys.contains(st.key))
        return false;
    // For DISEXPINPUT this is the whole effect: no branch below matches, and the statement still
    // counts as known.
    removeExpansionChannel(st.index);
    const QByteArrayList head = {n(st.index), num(st.named("ADRS")), num(st.named("chanel")), num(st.named("group"))};
    if (st.key == "EXPINPUTDCONF") {
        // The contact flag stands before the name here; the other kinds put the name straight
        // after the common head.
        m_lines.set(QByteArrayList{"EXPINPUT.D"} + head + QByteArrayList{st.flag("NC") ? "1" : "0", st.first()});
    } else if (st.key == "EXPINPUTQCONF") {
        m_lines.set(QByteArrayList{"EXPINPUT.Q"} + head
                    + QByteArrayList{st.first(), st.text("UNIT"), num(st.named("TB")), num(st.named("RATIO"))});
    } else if (st.key == "EXPINPUTCCONF") {
        m_lines.set(QByteArrayList{"EXPINPUT.C"} + head
                    + QByteArrayList{st.first(), st.text("UNIT"), num(st.named("RATIO"))});
    } else if (st.key == "EXPINPUTACONF") {
        // 1: 4-20 mA; the module's other input is 0-10 V.
        m_lines.set(QByteArrayList{"EXPINPUT.A"} + head
                    + QByteArrayList{st.first(), st.text("UNIT"), st.flag("CURRENT") ? "1" : "3",
                                     num(st.named("BSVAL")), num(st.named("BSUNIT")), num(st.named("FSVAL")),
                                     num(st.named("FSUNIT"))});
    } else if (st.key == "EXPINPUTDOCONF") {
        m_lines.set(QByteArrayList{"EXPINPUT.DO"} + head + QByteArrayList{st.first()});
    }
    return true;
}

bool Firmware::others(const Statement& st)
{
    // The GPRS group in its one line, fields 2 to 18.
    static const std::map<QByteArray, int> gprs = {
        {"APNSERVER", 2}, {"APNPASS", 3}, {"APNUSER", 4}, {"APNRETRIES", 5}, {"APNRETRYTIME", 6},
        {"APNTIMEOUT", 7}, {"APNALCON", 8}, {"SERVERIP", 9}, {"SERVERPORT", 10}, {"SERVERTIMEOUT", 11},
        {"FTPIP", 13}, {"FTPPATH", 14}, {"FTPUSER", 15}, {"FTPPASS", 16}, {"FTPRETRIES", 17},
        {"FTPRETRYTIME", 18},
    };
    static const QByteArrayList gprsTexts = {"APNSERVER", "APNPASS", "APNUSER", "SERVERIP", "FTPIP", "FTPPATH",
                                             "FTPUSER", "FTPPASS"};
    static const QByteArray gprsDefault = "GPRS,,,,0,0,0,0,,0,0,0,,,,,0,0";
    if (st.index < 0) {
        if (auto it = gprs.find(st.key); it != gprs.end()) {
            // Text fields are stored as sent and may be empty; the others go through num(), so an
            // empty number becomes "0".
            setField("GPRS", gprsDefault, it->second, gprsTexts.contains(st.key) ? st.first() : num(st.first()));
            return true;
        }
        if (st.key == "GPRSEN" || st.key == "GPRSDIS") {
            // Field 12 is the on/off switch, which is why the table above skips from 11 to 13.
            setField("GPRS", gprsDefault, 12, st.key == "GPRSEN" ? "1" : "0");
            return true;
        }
        if (st.key == "CLEARMACRO") {
            // Clears the macro and the "F" lines together. Pool lines are added without replacing,
            // so a pool sent again without this statement would be there twice.
            m_lines.removeIf(isPoolLine);
            return true;
        }
        return false;
    }
    const QByteArray i = n(st.index);
    if (st.key == "MCCONF") {
        m_lines.set({"MATH", i, st.first(), st.text("UNIT"), st.text("EQ"), "1"});
    } else if (st.key == "DISMC") {
        m_lines.remove("MATH," + i);
    } else if (st.key == "AUXCONF") {
        m_lines.set({"AUX", i, st.first(), st.text("UNIT"), "1", "0", num(st.named("BSVAL")), num(st.named("BSUNIT")),
                     num(st.named("FSVAL")), num(st.named("FSUNIT"))});
    } else if (st.key == "DISAUX") {
        m_lines.remove("AUX," + i);
    } else {
        return false;
    }
    return true;
}

// ---- the transfers ----------------------------------------------------------------

// What the transfer handlers of one device remember between requests.
struct TransferState {
    QList<QByteArray> pending;   // statements of the upload being received, in arrival order
    // This counter and the two below are not reset between uploads, so a fault set for the nth
    // request strikes once in the device's life, whichever transfer that request falls in.
    int uploadLines = 0;         // "#45" lines received so far
    int closes = 0;              // "#46" requests received so far
    int downloads = 0;           // "#42" requests received so far
};

void sendLine(SimDevice& device, const QByteArray& line, bool corrupt)
{
    QByteArray frame = DeviceFrame(QByteArrayView(line));
    QString entry = QStringLiteral("> ") + QString::fromLatin1(line);
    if (corrupt) {
        // The leading "#" is left out of the sum. One is added and the result wrapped to a byte,
        // so 0xFF becomes 0x00 and still differs from the right value.
        const uint8_t wrong = static_cast<uint8_t>(FrameChecksum(QByteArrayView(line).sliced(1)) + 1);
        // Overwrites the two digits after the frame's first character; padding to two keeps the
        // frame's length for values below 0x10.
        frame.replace(1, 2, QByteArray::number(wrong, 16).toUpper().rightJustified(2, '0'));
        entry += QStringLiteral(" (bad checksum)");
    }
    device.note(entry);
    device.sendRaw(frame, device.options().replyDelayMs);
}

// The answer to "#42": every configuration line numbered from "000", then
// the end line "#BD".
void sendConfiguration(SimDevice& device, bool withFaults)
{
    const SimTransferFaults& f = device.options().transfer;
    const QList<QByteArray> lines = device.options().configLines;
    for (int k = 0; k < lines.size(); ++k) {
        // Faults count lines from 1 while the numbers sent count from 0, so a lostLine or
        // corruptLine of 0 matches no line.
        const int nth = k + 1;
        if (withFaults && f.silentAfterLine > 0 && k >= f.silentAfterLine) {
            device.note(QStringLiteral("! silent after line %1").arg(f.silentAfterLine));
            return;
        }
        const QByteArray line = "#BD" + QByteArray::number(k).rightJustified(3, '0') + lines[k];
        // A lost line still uses up its number, so the receiver sees a gap: 004 followed by 006.
        if (withFaults && f.lostLine == nth) {
            device.note(QStringLiteral("! lost ") + QString::fromLatin1(line));
            continue;
        }
        sendLine(device, line, withFaults && f.corruptLine == nth);
    }
    sendLine(device, "#BD", false);
}

// The digits a request's data starts with, and the rest.
std::pair<int, QByteArray> leadingNumber(const QByteArray& data)
{
    // "012ID=Pump" gives 12 and "ID=Pump". Without digits the number is -1, which neither starts a
    // run in "#45" nor equals a line count in "#46".
    qsizetype d = 0;
    while (d < data.size() && data[d] >= '0' && data[d] <= '9')
        ++d;
    return {d == 0 ? -1 : data.left(d).toInt(), data.mid(d)};
}

} // namespace

int32_t SimFeatures(const SimOptions& options)
{
    // The first FEATURES line counts; without one no feature bit is set. The number is read as 64
    // bits and then narrowed, so an unsigned value such as 4294967295 keeps its bits and becomes
    // -1.
    for (const QByteArray& line : options.infoLines)
        if (line.startsWith("FEATURES,"))
            return static_cast<int32_t>(line.mid(9).trimmed().toLongLong());
    return 0;
}

// Works on its own copy and returns the new lines. A statement nobody reads is skipped and the
// rest still apply; `unknown` may be null when the caller does not need the list.
QList<QByteArray> SimApplyStatements(const QList<QByteArray>& lines, const QList<QByteArray>& statements,
                                     int32_t features, QList<QByteArray>* unknown)
{
    Firmware firmware(lines, features);
    for (const QByteArray& statement : statements)
        if (!firmware.take(statement) && unknown)
            unknown->append(statement);
    return firmware.lines();
}

void AddConfigHandlers(SimHandlerTable& table)
{
    // One state per device that uses this table.
    auto states = std::make_shared<std::map<const SimDevice*, TransferState>>();

    table.add("42", [states](SimDevice& device, const SimRequest&) {
        TransferState& s = (*states)[&device];
        ++s.downloads;
        const int times = device.options().transfer.downloadFaultTimes;
        // A negative count makes every download faulty and 0 makes none; with 2, the first two
        // requests get the faults and the third the complete list.
        sendConfiguration(device, times < 0 || s.downloads <= times);
    });

    // "#45", the line number, the statement. Line 000 starts a new run;
    // every other line is taken in the order it comes, and its number is
    // left to the count of the closing request.
    table.add("45", [states](SimDevice& device, const SimRequest& request) {
        TransferState& s = (*states)[&device];
        const SimTransferFaults& f = device.options().transfer;
        // Counted before any fault is checked, so lost and refused lines use up a number too.
        const int nth = ++s.uploadLines;
        // Leaves before the statement is stored, so the run comes out one short and a closing
        // count that includes this line is answered "#B90".
        if (f.loseUploadLine == nth) {
            device.note(QStringLiteral("! lost #45 line"));
            return;
        }
        const auto [number, statement] = leadingNumber(request.data);
        if (number == 0)
            s.pending.clear();
        if (f.rejectLine == nth) {
            device.reply("#BA0");
            return;
        }
        s.pending.append(statement);
        // With silentLines the statement is kept but not acknowledged, so the closing count can
        // still be right.
        if (!f.silentLines)
            device.reply("#BA1");
    });

    // "#46" and the count: "#B91" when it is the number of lines taken, and
    // the run becomes the device's configuration; "#B90" otherwise.
    table.add("46", [states](SimDevice& device, const SimRequest& request) {
        TransferState& s = (*states)[&device];
        const SimTransferFaults& f = device.options().transfer;
        const int nth = ++s.closes;
        // The run is taken out whatever the outcome, so after a refused or unanswered "#46" the
        // sender has to send its lines again.
        const QList<QByteArray> run = std::exchange(s.pending, {});
        if (f.silentClose == nth) {
            device.note(QStringLiteral("! silent #46"));
            return;
        }
        // An empty run closed with count 0 matches and is accepted.
        if (leadingNumber(request.data).first != run.size()) {
            device.reply("#B90");
            return;
        }
        QList<QByteArray> unknown;
        SimOptions& options = device.options();
        // The statements are applied on top of the present lines, so elements the upload does not
        // mention keep theirs.
        options.configLines = SimApplyStatements(options.configLines, run, SimFeatures(options), &unknown);
        // Unknown statements are noted in the device's log but do not turn the answer into a
        // refusal.
        for (const QByteArray& u : unknown)
            device.note(QStringLiteral("! unknown statement ") + QString::fromLatin1(u));
        // Holds the statements of the last accepted upload as they were received, before their
        // conversion into lines.
        device.records["upload"] = run;
        device.reply("#B91");
    });
}
