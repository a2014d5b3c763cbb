#pragma once

#include "automation/action_catalogue.h"
#include "shell/store_channels.h"

#include <QList>

// One edit of an action list in the action-list editor: the configured
// actions, at most eight, in list order. The editor shows them beside the
// offered actions and writes them back only when the user confirms.
class ActionListEdit {
public:
    // Positions of an action list the editor edits (position 8 never).
    static constexpr int Positions = 8;

    // The configured list from positions 0..7 of list: every non-empty
    // position in order, duplicates included. A code the model does not
    // offer (a list read from a file or a download, or kept from another
    // model) is shown with UnofferedActionText and kept.
    ActionListEdit(const ActionList& list, const QList<ActionItem>& offered, const TranslateFn& translate = {});

    const QList<ActionItem>& items() const { return m_items; }
    bool full() const { return m_items.size() >= Positions; }

    // Appends an item at the end; false (nothing changes) when the list is
    // full. The same action may be added any number of times.
    bool add(const ActionItem& item);
    // Removes the item at row; rows outside the list are ignored.
    void remove(int row);

    // Positions 0..7 of list become the configured codes in order, then 0:
    // empty positions vanish. Position 8 is kept.
    void storeInto(ActionList& list) const;

private:
    QList<ActionItem> m_items;
};
