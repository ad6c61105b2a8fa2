#pragma once

#include "app/forms/ZvWidget.h"
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class QObject;

// The declarative mirror of a dialog's widget tree: a root node that owns the whole tree,
// the title and class name, and the exclusive radio groups of unbound radio nodes.
// Forms also have a process-wide registry by owner, so base-class code can reach the
// form of a subclass (GUI thread only, like everything here).
class ZvForm
{
public:
    ZvForm();
    ~ZvForm();
    ZvForm(const ZvForm&) = delete;
    ZvForm& operator=(const ZvForm&) = delete;

    ZvWidget& root() { return m_root; }
    QString title;
    QString className;

    // Every node of the kind, root included, in tree order.
    QList<ZvWidget*> findAllOfKind(int kind);
    // Appends a radio node to the group of its group name; no name, no group.
    void addToRadioGroup(ZvWidget* node);
    // The members of a group in the order added; empty when there is none.
    QList<ZvWidget*> radioGroup(const QString& name) const { return m_radioGroups.value(name); }

    // A null owner is ignored; a second registration of an owner replaces the first.
    static void registerForm(QObject* owner, ZvForm* form);
    static void unregisterForm(QObject* owner);
    static ZvForm* formOf(QObject* owner);
    // Off for the life of the program: nothing turns it on. While on, dialogs would keep
    // their forms unbound and build no widgets.
    static bool widgetsSuppressed() { return false; }

private:
    ZvWidget m_root; // first: the tree is destroyed last
    QHash<QString, QList<ZvWidget*>> m_radioGroups; // members not owned
};
