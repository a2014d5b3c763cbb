#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class QComboBox;

// Drop-down lists whose items stand for numbers. The number travels with the
// item, so the page never reads it back from the item's text.

// Empties the list and adds the items (text, number) in order; no item is
// selected afterwards.
void FillValueList(QComboBox* list, const QList<std::pair<QString, int>>& items);

// Selects the item that stands for value. A value no item stands for (from a
// file or a download) selects nothing, so that nothing is stored until the
// user picks an item.
void SelectValue(QComboBox* list, qint64 value);

// The number of the selected item; none while nothing is selected.
std::optional<int> SelectedValue(const QComboBox* list);
