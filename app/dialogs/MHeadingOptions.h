#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/widgets/MFixedSizeDialog.h"
#include <memory>
#include <vector>

struct OptionsForm;
class MDocument;
class MHeading;
class MHeadingWidget;
class ZvWidget;

// "Modify Heading": edits a copy of the document's heading with a live preview. It
// changes nothing outside itself; the caller hands the accepted heading to the document.
class MHeadingOptions : public MFixedSizeDialog, public ZvFormHost
{
    Q_OBJECT
public:
    // A null document starts from an empty heading.
    MHeadingOptions(MDocument* document, QWidget* parent);
    ~MHeadingOptions() override;

    const MHeading& heading() const { return *m_heading; }
    MHeadingWidget* preview() const { return m_pPreview; }

    void formWidgetChanged(ZvWidget* node, int index) override;

private slots:
    void on_title1_textChanged(const QString& text);
    void on_title2_textChanged(const QString& text);
    void on_nameLabel_textChanged(const QString& text);
    void on_dateLabel_textChanged(const QString& text);
    void on_periodLabel_textChanged(const QString& text);
    void on_additionalLabel_textChanged(const QString& text);
    void on_version_valueChanged(int value);
    void on_showName_toggled(bool checked);
    void on_showDate_toggled(bool checked);
    void on_showPeriod_toggled(bool checked);
    void on_showAdditional_toggled(bool checked);
    void on_showVersion_toggled(bool checked);

private:
    ZvWidget* node(const char* name) const;
    void buildHeadingForm();
    void loadControls();
    void storeText(const char* name, const QString& text);
    void storeFlag(const char* name, bool checked);

    std::unique_ptr<MHeading> m_heading; // the copy being edited
    std::unique_ptr<OptionsForm> m_pForm;
    std::vector<std::unique_ptr<ZvWidget>> m_buttonNodes; // "buttonBox_ok", "_cancel", "_restore"
    MHeadingWidget* m_pPreview = nullptr; // child of the dialog
};
