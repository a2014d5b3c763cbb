/*
 * Copies an action list into labelled rows, edits the rows and writes their codes back, so the
 * source list stays unchanged until storeInto.
 */
#include "automation/action_list_edit.h"

ActionListEdit::ActionListEdit(const ActionList& list, const QList<ActionItem>& offered, const TranslateFn& translate)
{
    for (int p = 0; p < Positions; ++p) {
        const int16_t code = list[p];
        // Skipping empty positions closes gaps: 5, 0, 9 becomes two rows and is stored as 5, 9, 0.
        if (code == 0)
            continue;
        QString text = FindActionLabel(code, offered);
        if (text.isEmpty())
            text = UnofferedActionText(code, translate);
        m_items.append({code, text});
    }
}

bool ActionListEdit::add(const ActionItem& item)
{
    if (full())
        return false;
    m_items.append(item);
    return true;
}

void ActionListEdit::remove(int row)
{
    if (row >= 0 && row < m_items.size())
        m_items.removeAt(row);
}

void ActionListEdit::storeInto(ActionList& list) const
{
    for (int p = 0; p < Positions; ++p)
        list[p] = p < m_items.size() ? m_items[p].code : int16_t(0);
}
