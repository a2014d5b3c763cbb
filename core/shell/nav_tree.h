#pragma once

#include "shell/models.h"
#include "shell/page_registry.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The navigation tree: which nodes the selected model offers, and what a
// click on a node does. Widget-free; the tree widget renders the node list
// and emits the click's NavAction.

struct NavNode {
    QString key;         // unique in the tree; what all code goes by
    QString parentKey;   // empty for the root
    QString caption;     // Spanish text as the program writes it
    bool translated = false;  // caption passes through the translation table
    bool expanded = false;    // after a rebuild only the root is expanded
};

// The nodes for the model state, in order of creation: every node comes
// after its parent, and siblings appear in list order.
QList<NavNode> BuildNavNodes(const ModelState& model);

// What the node shows: its caption, translated when it is marked so.
QString NavNodeText(const NavNode& node, const TranslateFn& translate);

// The window's name, e.g. "CONF_MODBUS" (its row of Pages()).
QString NavPageName(NavPage page);

// The 25 windows a click hides first, in the order it hides them. The MODBUS
// channel page, the expansion page and the VF and J400 factory tests are not
// among them: once shown they stay below the next window.
const QList<NavPage>& NavPagesHiddenOnClick();

// What a key names: the page, the element passed to ChangeIndex and whether
// ChangeIndex is called at all.
struct NavTarget {
    NavPage page;
    int16_t index = 0;
    bool changeIndex = false;
    bool operator==(const NavTarget&) const = default;
};

// The target of a key, exact and case-sensitive; empty for the group nodes
// and any key not listed. Channel keys are recognised only in their listed
// ranges ("E_Digital_0".."E_Digital_8", "MODBUS_0".."MODBUS_95", ...), with
// the index written without blanks or leading zeros. "TEST" gives the VE's
// factory test window; NavDispatch picks the selected model's own.
std::optional<NavTarget> ParseNavKey(const QString& key);

// The decision for a click on the node with this key. Every click first
// hides NavPagesHiddenOnClick(); then, when `show` is set, the page gets
// ChangeIndex(index) if `changeIndex` and is shown. An empty `show` leaves
// every window hidden (group nodes, unknown keys, "T_Real" with no model
// selected, "TEST" on a model without a factory test window).
struct NavAction {
    QString key;
    std::optional<NavPage> show;
    bool changeIndex = false;
    int16_t index = 0;
    bool operator==(const NavAction&) const = default;
};

NavAction NavDispatch(const QString& key, const ModelState& model);

// Text colour the MODBUS and expansion pages give their channel nodes:
// red for an enabled channel, black otherwise (0xRRGGBB).
constexpr uint32_t NavChannelNodeColor(bool enabled)
{
    return enabled ? 0xFF0000u : 0x000000u;
}

// The windows that exist so far, and how to drive them. A page that has not
// been registered is skipped: hiding it does nothing and showing it shows
// nothing.
struct NavPageHooks {
    std::function<void()> hide;
    std::function<void(int16_t)> changeIndex;
    std::function<void()> show;
};

class NavPageTable {
public:
    void setPage(NavPage page, NavPageHooks hooks);
    bool hasPage(NavPage page) const;

    // Carries out a click: hides the registered pages of the hide list in
    // order, then gives the action's page ChangeIndex (when asked for) and
    // shows it. Returns true when a page was shown.
    bool apply(const NavAction& action) const;

private:
    const NavPageHooks* find(NavPage page) const;
    QList<std::pair<NavPage, NavPageHooks>> m_pages;
};

// Whether a node of the model's tree leads to the page. A page no node
// leads to (the analog groups on a model other than the VE, the forms only
// the dispatch reaches) holds nothing that can block a save or an upload.
bool NavShowsPage(const ModelState& model, NavPage page);
