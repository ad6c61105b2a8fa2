/*
 * Keeps a form's node tree and radio groups, and a process-wide table that finds a form from its
 * owner. Searches walk the tree from the root, while radio groups are filled separately as nodes
 * are added.
 */
#include "app/forms/ZvForm.h"

#include <QtCore/QObject>

namespace {

// Forms by owner. Owners register in their constructors and leave in their destructors,
// so an entry never outlives its owner.
QHash<QObject*, ZvForm*>& formRegistry()
{
    static QHash<QObject*, ZvForm*> registry;
    return registry;
}

void collectKind(ZvWidget* node, int kind, QList<ZvWidget*>& out)
{
    if (node->kind() == kind)
        out.append(node);
    for (ZvWidget* child : node->children())
        collectKind(child, kind, out);
}

} // namespace

ZvForm::ZvForm() : m_root(ZvWidget::Root, QStringLiteral("dialog")) { m_root.m_form = this; }

ZvForm::~ZvForm() = default;

QList<ZvWidget*> ZvForm::findAllOfKind(int kind)
{
    QList<ZvWidget*> out;
    collectKind(&m_root, kind, out);
    return out;
}

void ZvForm::addToRadioGroup(ZvWidget* node)
{
    if (!node || node->radioGroup().isEmpty())
        return;
    // The order of calls fixes each member's index, which is the number stored for the group's
    // option.
    m_radioGroups[node->radioGroup()].append(node);
}

void ZvForm::registerForm(QObject* owner, ZvForm* form)
{
    if (owner)
        formRegistry().insert(owner, form);
}

// An OptionsForm that was never attached passes null here; registerForm never adds a null key, so
// nothing is removed.
void ZvForm::unregisterForm(QObject* owner) { formRegistry().remove(owner); }

ZvForm* ZvForm::formOf(QObject* owner) { return formRegistry().value(owner, nullptr); }
