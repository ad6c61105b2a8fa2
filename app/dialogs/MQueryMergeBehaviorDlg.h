#pragma once

#include "core/util/MPreferences.h"
#include <QtWidgets/QDialog>
#include <memory>
#include <vector>

struct OptionsForm;
class ZvWidget;

// The small modal "Merge Method" dialog: how merged assignments join the current one, and
// whether that becomes the standing preference. A form of the form layer without a host.
class MQueryMergeBehaviorDlg : public QDialog
{
    Q_OBJECT
public:
    explicit MQueryMergeBehaviorDlg(QWidget* parent);
    ~MQueryMergeBehaviorDlg() override;

    // 1 when the assignments go end to end, else 0 (similar topics together).
    int selectedMethod() const;
    // The selected method when it is to be remembered, else 2 (ask each time).
    int methodToRemember() const;

    // Runs the dialog modally over the parent and gives its answer; start-up installs it
    // as the preferences' merge question.
    static MPreferences::MergeAnswer ask(QWidget* parent);

private:
    std::unique_ptr<OptionsForm> m_form;
    std::vector<std::unique_ptr<ZvWidget>> m_buttonNodes; // "buttonBox_ok", "_cancel", "_restore"
};
