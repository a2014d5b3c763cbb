#pragma once

#include "shell/models.h"
#include "shell/nav_tree.h"
#include "shell/translate_fn.h"

#include <QColor>
#include <QHash>
#include <QTreeWidget>

// The navigation tree at the left of the main window. It shows the nodes the
// selected model offers and reports each node the user chooses, by a click
// or by the keys (the arrow keys or a typed name moving to another node,
// Enter on the current one), as the action to carry out; the keyboard focus
// stays in the tree once the action is done.
class NavTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit NavTreeWidget(QWidget* parent = nullptr);

    // Removes every node and builds the model's nodes anew; only the root is
    // expanded afterwards and every node has the default colour.
    void rebuild(const ModelState& model, const TranslateFn& translate);

    // The node with this key, or nullptr.
    QTreeWidgetItem* node(const QString& key) const;
    // The width the tree needs to show every node's label whole, collapsed
    // nodes' children included, with room for a vertical scroll bar.
    int labelsWidth() const;
    // Sets a node's text colour; false when no node has the key.
    bool setNodeColor(const QString& key, const QColor& color);

signals:
    // A node was clicked; the action says which page to show.
    void navigate(const NavAction& action);
    // The nodes were built anew (every node has the default colour); pages
    // that colour their channels' nodes colour them again.
    void rebuilt();

protected:
    // A key that moves to another node chooses it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onItemClicked(QTreeWidgetItem* item, int column);

    ModelState m_model;
    QHash<QString, QTreeWidgetItem*> m_nodes;
};
