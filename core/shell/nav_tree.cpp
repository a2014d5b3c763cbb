/*
 * Builds the navigation nodes from the selected model's flags and channel counts, turns a clicked
 * key into a page decision, and carries that decision out through registered callbacks. The key
 * strings link the two halves: BuildNavNodes writes them and ParseNavKey reads them back, so a
 * change to one needs the same change in the other. NavDispatch adds the choices that depend on
 * the model and touches no window; NavPageTable::apply then does the hiding and showing.
 * NavShowsPage runs the building and dispatch steps together to find out whether a page can be
 * reached.
 */
#include "shell/nav_tree.h"


namespace {

void addNode(QList<NavNode>& nodes, const QString& key, const QString& parent, const QString& caption,
             bool translated)
{
    NavNode node;
    node.key = key;
    node.parentKey = parent;
    node.caption = caption;
    node.translated = translated;
    nodes << node;
}

// A group's channel nodes "<prefix><i>", captioned with the bare index.
void addChannels(QList<NavNode>& nodes, const QString& group, const QString& prefix, int count)
{
    // A count of zero adds nothing; a count of 4 gives the suffixes 0 to 3.
    for (int i = 0; i < count; ++i)
        addNode(nodes, prefix + QString::number(i), group, QString::number(i), false);
}

// Adds a group under "Timer" with four range nodes. For the group "CTimer" the range "4_7" gives
// the key "CTimer4_7" and the caption "4-7". ParseNavKey must list each of these keys, while the
// group key itself leads to no page.
void addTimerGroup(QList<NavNode>& nodes, const QString& group, const QString& caption)
{
    addNode(nodes, group, QStringLiteral("Timer"), caption, true);
    static const char* const ranges[] = {"0_3", "4_7", "8_11", "12_15"};
    for (const char* range : ranges) {
        QString text = QString::fromLatin1(range);
        // The key is taken before the replace below, which edits text in place; the key has to
        // keep its underscore to match ParseNavKey.
        const QString key = group + text;
        text.replace(QLatin1Char('_'), QLatin1Char('-'));
        addNode(nodes, key, group, text, false);
    }
}

// Index of "<prefix><digits>" when the digits are a plain decimal number
// (no sign, blank or leading zero) from 0 to last.
std::optional<int16_t> channelIndex(const QString& key, QLatin1String prefix, int last)
{
    if (!key.startsWith(prefix))
        return std::nullopt;
    const QStringView digits = QStringView(key).mid(prefix.size());
    // Three digits at most keep the value within 999, so neither the int sum nor the later cast to
    // int16_t can overflow.
    if (digits.isEmpty() || digits.size() > 3)
        return std::nullopt;
    // A lone "0" passes but "07" does not, so a channel has just one valid spelling.
    if (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // For "95" the value goes 0, 9, 95, which is accepted when last is 95 and refused when
        // last is 15.
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > last)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

}  // namespace

// Groups for analog inputs, probes, expansions and MODBUS appear only when their count is above
// zero. The digital, flow and math groups are added regardless, so with no model selected they are
// present but empty.
QList<NavNode> BuildNavNodes(const ModelState& model)
{
    QList<NavNode> nodes;
    const QString root = QStringLiteral("Sorvo");
    addNode(nodes, root, QString(), QStringLiteral("Dispositivo"), true);
    nodes.front().expanded = true;

    addNode(nodes, QStringLiteral("General"), root, QStringLiteral("General"), true);
    addNode(nodes, QStringLiteral("Timer"), root, QStringLiteral("Temporizadores"), true);
    addTimerGroup(nodes, QStringLiteral("CTimer"), QStringLiteral("Ciclicos"));
    addTimerGroup(nodes, QStringLiteral("WTimer"), QStringLiteral("Semanales"));
    addTimerGroup(nodes, QStringLiteral("MTimer"), QStringLiteral("Mensuales"));
    addTimerGroup(nodes, QStringLiteral("LTimer"), QStringLiteral("Largos"));

    if (model.IsVE)
        addNode(nodes, QStringLiteral("Grupos"), root, QStringLiteral("Grupos"), true);

    if (model.AnalogCount > 0) {
        addNode(nodes, QStringLiteral("E_Analog"), root, QStringLiteral("E.Analogicas"), true);
        addChannels(nodes, QStringLiteral("E_Analog"), QStringLiteral("E_Analog_"), model.AnalogCount);
    }
    if (model.OneWireCount > 0) {
        addNode(nodes, QStringLiteral("E_OneWire"), root, QStringLiteral("Sondas"), true);
        addChannels(nodes, QStringLiteral("E_OneWire"), QStringLiteral("E_OneWire_"), model.OneWireCount);
    }

    addNode(nodes, QStringLiteral("E_Digital"), root, QStringLiteral("E.Digitales"), true);
    for (int i = 0; i < model.DigitalCount; ++i) {
        const QString key = QStringLiteral("E_Digital_") + QString::number(i);
        // Only the caption differs here. The key stays "E_Digital_8", so the node parses like the
        // other digital inputs and gives index 8.
        if (i == 8 && model.IsRX6)  // the RX6's mains-failure input
            addNode(nodes, key, QStringLiteral("E_Digital"), QStringLiteral("8 (Fallo red)"), true);
        else
            addNode(nodes, key, QStringLiteral("E_Digital"), QString::number(i), false);
    }

    // This group key opens a page of its own, SampleRate, while its children "Caudal_0" and up
    // open the Caudal page.
    addNode(nodes, QStringLiteral("Caudal"), root, QStringLiteral("Caudalimetros"), true);
    addChannels(nodes, QStringLiteral("Caudal"), QStringLiteral("Caudal_"), model.FlowCount);

    // On the J400 the count of 96 gives "Modulo_0" to "Modulo_95", which is the full range
    // ParseNavKey accepts.
    if (model.ExpChannelCount > 0) {
        addNode(nodes, QStringLiteral("Modulo"), root, QStringLiteral("Expansiones"), true);
        addChannels(nodes, QStringLiteral("Modulo"), QStringLiteral("Modulo_"), model.ExpChannelCount);
    }

    addNode(nodes, QStringLiteral("E_Math"), root, QStringLiteral("C.Matematicos"), true);
    addChannels(nodes, QStringLiteral("E_Math"), QStringLiteral("E_Math_"), model.MathCount);

    addNode(nodes, QStringLiteral("Flags"), root, QStringLiteral("Flags"), true);
    // The 16 flags do not depend on the model; ParseNavKey's limit of 15 for "Flag_" has to follow
    // this number.
    addChannels(nodes, QStringLiteral("Flags"), QStringLiteral("Flag_"), 16);

    if (model.ModbusCount > 0) {
        addNode(nodes, QStringLiteral("MODBUS"), root, QStringLiteral("MODBUS"), true);
        addChannels(nodes, QStringLiteral("MODBUS"), QStringLiteral("MODBUS_"), model.ModbusCount);
    }

    addNode(nodes, QStringLiteral("Aut_Voz"), root, QStringLiteral("Autorizados Voz"), true);
    addNode(nodes, QStringLiteral("GPRS"), root, QStringLiteral("GPRS"), false);
    addNode(nodes, QStringLiteral("Macros"), root, QStringLiteral("Macros"), true);
    addNode(nodes, QStringLiteral("T_Real"), root, QStringLiteral("T.Real"), true);
    addNode(nodes, QStringLiteral("Firmware"), root, QStringLiteral("Firmware"), false);
    addNode(nodes, QStringLiteral("Terminal"), root, QStringLiteral("Terminal"), false);
    return nodes;
}

QString NavNodeText(const NavNode& node, const TranslateFn& translate)
{
    // The condition covers both tests, so a translate that tests false leaves the Spanish caption
    // as it is.
    return node.translated && translate ? translate(node.caption) : node.caption;
}

QString NavPageName(NavPage page)
{
    return QString::fromLatin1(PageOf(page).name);
}

const QList<NavPage>& NavPagesHiddenOnClick()
{
    // The list order matters because NavPageTable::apply calls the hide hooks by walking it from
    // the front.
    static const QList<NavPage> pages = {
        NavPage::E_Analog, NavPage::E_Math,       NavPage::Caudal,   NavPage::E_Digital, NavPage::CTimer,
        NavPage::WTimer,   NavPage::MTimer,       NavPage::LTimer,   NavPage::General,   NavPage::Grupos,
        NavPage::Macros,   NavPage::T_Real_Sorvo, NavPage::Firm,     NavPage::Terminal,  NavPage::GPRS,
        NavPage::Flags,    NavPage::Zentaro,      NavPage::E_Aux,    NavPage::Test,      NavPage::TestRX6,
        NavPage::E_OneWire, NavPage::Aut_Voz,     NavPage::CONF_MODBUS, NavPage::SampleRate,
        NavPage::TargetSelect,
    };
    return pages;
}

// Whole keys are tried first, then the channel prefixes. "MODBUS" matches a fixed row, while
// "MODBUS_3" falls through to the channel table and gives index 3. A group key such as "E_Analog"
// matches neither and gives an empty result.
std::optional<NavTarget> ParseNavKey(const QString& key)
{
    // Keys that name one window, with the index ChangeIndex gets (or none).
    struct Fixed {
        const char* key;
        NavPage page;
        int16_t index;
        bool changeIndex;
    };
    // A timer row's index is the first number of its range, so "CTimer8_11" passes 8. Rows with
    // changeIndex false make apply go straight to show. "PCAT" and "TEST" are accepted here
    // although BuildNavNodes creates no node for them.
    static const Fixed fixed[] = {
        {"Sorvo", NavPage::TargetSelect, 0, false},
        {"General", NavPage::General, 0, true},
        {"CTimer0_3", NavPage::CTimer, 0, true},
        {"CTimer4_7", NavPage::CTimer, 4, true},
        {"CTimer8_11", NavPage::CTimer, 8, true},
        {"CTimer12_15", NavPage::CTimer, 12, true},
        {"WTimer0_3", NavPage::WTimer, 0, true},
        {"WTimer4_7", NavPage::WTimer, 4, true},
        {"WTimer8_11", NavPage::WTimer, 8, true},
        {"WTimer12_15", NavPage::WTimer, 12, true},
        {"MTimer0_3", NavPage::MTimer, 0, true},
        {"MTimer4_7", NavPage::MTimer, 4, true},
        {"MTimer8_11", NavPage::MTimer, 8, true},
        {"MTimer12_15", NavPage::MTimer, 12, true},
        {"LTimer0_3", NavPage::LTimer, 0, true},
        {"LTimer4_7", NavPage::LTimer, 4, true},
        {"LTimer8_11", NavPage::LTimer, 8, true},
        {"LTimer12_15", NavPage::LTimer, 12, true},
        {"Grupos", NavPage::Grupos, 0, true},
        {"Caudal", NavPage::SampleRate, 0, false},
        {"MODBUS", NavPage::CONF_MODBUS, 0, true},
        {"Aut_Voz", NavPage::Aut_Voz, 0, true},
        {"GPRS", NavPage::GPRS, 0, true},
        {"Macros", NavPage::Macros, 0, false},
        {"T_Real", NavPage::T_Real_Sorvo, 0, false},
        {"Firmware", NavPage::Firm, 0, false},
        {"Terminal", NavPage::Terminal, 0, false},
        {"PCAT", NavPage::Zentaro, 0, false},
        {"TEST", NavPage::Test, 0, false},
    };
    for (const Fixed& f : fixed)
        if (key == QLatin1String(f.key))
            return NavTarget{f.page, f.index, f.changeIndex};

    // Channel keys "<prefix><i>" with the last index each page covers.
    struct Channels {
        QLatin1String prefix;
        NavPage page;
        int last;
    };
    // Each last index is the largest channel count in ModelTable minus one, not the selected
    // model's own limit: the RX6 has 9 digital inputs, hence 8. If a model gets more channels,
    // raise the limit too, or clicks on the added nodes show nothing.
    static const Channels channels[] = {
        {QLatin1String("E_Analog_"), NavPage::E_Analog, 3},
        {QLatin1String("E_OneWire_"), NavPage::E_OneWire, 3},
        {QLatin1String("E_Digital_"), NavPage::E_Digital, 8},
        {QLatin1String("Caudal_"), NavPage::Caudal, 7},
        {QLatin1String("Modulo_"), NavPage::E_Modular, 95},
        {QLatin1String("E_Math_"), NavPage::E_Math, 15},
        {QLatin1String("Flag_"), NavPage::Flags, 15},
        {QLatin1String("MODBUS_"), NavPage::E_MODBUS, 95},
        {QLatin1String("E_Aux_"), NavPage::E_Aux, 3},
    };
    for (const Channels& c : channels)
        if (const auto index = channelIndex(key, c.prefix, c.last))
            return NavTarget{c.page, *index, true};
    return std::nullopt;
}

NavAction NavDispatch(const QString& key, const ModelState& model)
{
    // The action starts with no page, so each early return below yields one that makes apply hide
    // windows and show none.
    NavAction action;
    action.key = key;
    const std::optional<NavTarget> target = ParseNavKey(key);
    if (!target)
        return action;

    NavPage page = target->page;
    if (page == NavPage::T_Real_Sorvo && !model.anySelected())
        return action;
    // The Test page from ParseNavKey is replaced by the selected model's own. The RX5, the PVA410
    // and a state with no model have none and leave show empty.
    if (key == QLatin1String("TEST")) {
        if (model.IsVE)
            page = NavPage::Test;
        else if (model.IsVF)
            page = NavPage::TestVF;
        else if (model.IsRX6)
            page = NavPage::TestRX6;
        else if (model.IsJ400 || model.IsJ400Modbus)
            page = NavPage::TestJ400;
        else
            return action;
    }
    action.show = page;
    action.changeIndex = target->changeIndex;
    action.index = target->index;
    return action;
}

// Replaces the hooks of a page already present and appends otherwise, so a page has at most one
// entry and find may stop at its first match.
void NavPageTable::setPage(NavPage page, NavPageHooks hooks)
{
    for (auto& entry : m_pages) {
        if (entry.first == page) {
            entry.second = std::move(hooks);
            return;
        }
    }
    m_pages.append({page, std::move(hooks)});
}

bool NavPageTable::hasPage(NavPage page) const
{
    return find(page) != nullptr;
}

// The pointer refers into m_pages, so it must not be kept across a setPage call, which may move or
// overwrite the entry.
const NavPageHooks* NavPageTable::find(NavPage page) const
{
    for (const auto& entry : m_pages)
        if (entry.first == page)
            return &entry.second;
    return nullptr;
}

// Hiding comes before the action is examined, so a key without a page still clears the listed
// windows. A target that is itself on the list is hidden and then shown again.
bool NavPageTable::apply(const NavAction& action) const
{
    for (NavPage page : NavPagesHiddenOnClick())
        if (const NavPageHooks* hooks = find(page); hooks && hooks->hide)
            hooks->hide();
    if (!action.show)
        return false;
    const NavPageHooks* hooks = find(*action.show);
    if (!hooks)
        return false;
    // The index is set before the page is shown, so the page already has its channel when it
    // appears.
    if (action.changeIndex && hooks->changeIndex)
        hooks->changeIndex(action.index);
    if (hooks->show)
        hooks->show();
    return true;
}

// Tries a click on each node of a freshly built tree without running any hook. An empty show never
// equals a page, so group nodes do not count. Grupos, for example, is found only when IsVE is set,
// because only then does its node exist.
bool NavShowsPage(const ModelState& model, NavPage page)
{
    for (const NavNode& node : BuildNavNodes(model))
        if (NavDispatch(node.key, model).show == page)
            return true;
    return false;
}
