#pragma once

#include <QtWidgets/QWidget>

class MPreferences;
struct OptionsForm;
struct ZvNodeDecl;

// A page of the preferences dialog. Pages edit only the dialog's working copy; the dialog
// applies the copy when it is accepted.
class MPreferencePage : public QWidget
{
    Q_OBJECT
public:
    // The working copy is the dialog's and outlives the page.
    MPreferencePage(MPreferences* workingCopy, QWidget* parent);

public slots:
    // Puts this page's own preferences back to their defaults and shows them.
    virtual void restoreDefaults() {}
    // False keeps the dialog open on this page; the page has told the user why.
    virtual bool okToAccept() { return true; }

protected:
    // Builds the page's form from the declaration, registers it under the page and, unless
    // widgets are suppressed, builds and binds the widgets and connects the on_<name>_<signal>
    // slots. Texts of the widgets are translated in the context of className.
    void buildPageForm(OptionsForm& form, const QString& className, const QString& title, const ZvNodeDecl& root);

    MPreferences* m_prefs; // not owned: the dialog's working copy
};
