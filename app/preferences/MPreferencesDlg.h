#pragma once

#include "core/util/MPreferences.h"
#include <QtWidgets/QDialog>
#include <array>
#include <memory>

class MPreferencePage;
class ZvWidget;
struct OptionsForm;

// The preferences dialog: a list of page titles beside the pages, over OK, Cancel and
// Restore Defaults. The pages edit one working copy; the global record is changed only when
// OK is accepted (wasAccepted), and then only in the fields the pages edit, so anything
// written meanwhile (such as the date of the last update check) is kept.
class MPreferencesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit MPreferencesDlg(QWidget* parent);
    ~MPreferencesDlg() override;

    MPreferences& workingCopy() { return m_workingCopy; }
    // The page of that index of the stack, or null.
    MPreferencePage* page(int index) const;
    int pageCount() const;
    int currentPageIndex() const;

public slots:
    // Asks every page in turn; the first that refuses is shown and the dialog stays open.
    void accept() override;
    // Resets the page shown; the other pages keep their edits.
    void onRestoreDefaults_clicked();
    // Applies the working copy to the global record and the open assignment, then saves.
    void wasAccepted();

private:
    // Copies the fields the pages edit from one record into another.
    static void copyEditedFields(const MPreferences& from, MPreferences& to);

    MPreferences m_workingCopy;
    std::unique_ptr<OptionsForm> m_form;
    // OK, Cancel and Restore Defaults: bound to the button box, not part of the tree.
    std::array<std::unique_ptr<ZvWidget>, 3> m_buttonNodes;
};
