#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/widgets/MFixedSizeDialog.h"
#include <memory>
#include <vector>

struct OptionsForm;
class ZvWidget;

// The modal "Printing Options" dialog that Print and Print to PDF show first: what to
// print, how the answers print, how many versions and how further versions differ. Most
// answers are kept in the settings group "PrintOptions" when the dialog is accepted.
class MPrintOptionsDlg : public MFixedSizeDialog, public ZvFormHost
{
    Q_OBJECT
public:
    explicit MPrintOptionsDlg(QWidget* parent);
    ~MPrintOptionsDlg() override;

    // The versions field as a decimal number; 1 when it holds none.
    int numVersions() const;
    // 0 answer sheet, 1 odd answers only, 2 answers in context, 3 just the assignment.
    int printKind() const;
    // False only when just the answers are to be printed.
    bool includeAssignment() const;
    bool saveEachVersion() const;
    // 1 regenerate, 2 scramble choices, and with "Scramble questions" 4, 8 or 16 by scope.
    int variationFlags() const;

    void formWidgetChanged(ZvWidget* node, int index) override;

public slots:
    void on_numVersions_textChanged(const QString& text);
    void on_toPrint_currentIndexChanged(int index);
    void loadOptions();
    void storeOptions();

private:
    ZvWidget* node(const char* name) const;
    void buildOptionsForm();

    std::unique_ptr<OptionsForm> m_form;
    std::vector<std::unique_ptr<ZvWidget>> m_buttonNodes; // "buttonBox_ok", "_cancel", "_restore"
};
