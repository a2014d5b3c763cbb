/*
 * Keeps each item's number as the item's data and finds or reads the selection through it.
 */
#include "shell/value_list.h"

#include <QComboBox>

void FillValueList(QComboBox* list, const QList<std::pair<QString, int>>& items)
{
    list->clear();
    for (const auto& [text, value] : items)
        list->addItem(text, value);
    // Qt selects the first item added to an empty list, so the selection is cleared last.
    list->setCurrentIndex(-1);
}

void SelectValue(QComboBox* list, qint64 value)
{
    for (int i = 0; i < list->count(); ++i) {
        // Compared in 64 bits: 4294967297 cut to an int would wrongly match item 1.
        if (list->itemData(i).toLongLong() == value) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

std::optional<int> SelectedValue(const QComboBox* list)
{
    if (list->currentIndex() < 0)
        return std::nullopt;
    return list->currentData().toInt();
}
