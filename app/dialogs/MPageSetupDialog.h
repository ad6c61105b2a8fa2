#pragma once

#include "app/forms/ZvFormDecl.h"
#include "app/forms/ZvFormHost.h"
#include "app/widgets/MFixedSizeDialog.h"
#include <array>
#include <memory>
#include <vector>

struct OptionsForm;
class ZvWidget;

// "Page Setup": paper size, orientation and margins, the margins in inches or centimetres.
// It keeps the chosen units in "Defaults/MarginUnits", turns the margins with the page and
// converts them with the units; it exchanges no values with the document.
class MPageSetupDialog : public MFixedSizeDialog, public ZvFormHost
{
    Q_OBJECT
public:
    explicit MPageSetupDialog(QWidget* parent);
    ~MPageSetupDialog() override;

    // Left, top, right, bottom as shown.
    std::array<double, 4> margins() const;
    void setMargins(const std::array<double, 4>& margins);

    void formWidgetChanged(ZvWidget* node, int index) override;

    // The paper group ("groupBox_2") and the margins group ("groupBox_3"), shared with the
    // preferences' page of default page settings; texts translated in the context given.
    static QList<ZvNodeDecl> paperAndMarginGroups(const char* context);

public slots:
    void on_pageOrientation_currentIndexChanged(int index);
    void on_unitsCombo_currentIndexChanged(int index);

private:
    ZvWidget* node(const char* name) const;
    // Sets the four fields without their signals, first widening the range for the units.
    void showMargins(const std::array<double, 4>& margins, int units);

    std::unique_ptr<OptionsForm> m_pForm;
    std::vector<std::unique_ptr<ZvWidget>> m_buttonNodes; // "buttonBox_ok", "_cancel", "_restore"
    // What the fields show now. A change is applied only when the index differs from these,
    // so a notice that arrives twice (the control's signal and the form's notice, or a slot
    // connected twice) turns or converts the margins once.
    int m_nOrientation = 0;
    int m_nUnits = 0;
};
