#pragma once

#include "app/forms/ZvForm.h"

class QObject;

// The record in which a dialog or page keeps its form: the tree and the owner it is
// registered under. The owner holds the record; the registration ends with the record.
struct OptionsForm
{
    OptionsForm() = default;
    ~OptionsForm() { ZvForm::unregisterForm(owner); }
    OptionsForm(const OptionsForm&) = delete;
    OptionsForm& operator=(const OptionsForm&) = delete;

    // Registers the form under the owner (see ZvForm::formOf).
    void attach(QObject* newOwner)
    {
        owner = newOwner;
        ZvForm::registerForm(owner, &form);
    }
    // The node of that name ("name#n" for the n-th), or null.
    ZvWidget* node(const QString& name) { return form.root().find(name); }

    ZvForm form;
    QObject* owner = nullptr; // not owned
};

// The form registered under the owner, then its node of that name; null when either is missing.
inline ZvWidget* findFormNode(QObject* owner, const QString& name)
{
    ZvForm* form = ZvForm::formOf(owner);
    return form ? form->root().find(name) : nullptr;
}
