#pragma once

#include "app/forms/ZvFormHost.h"
#include "core/model/CString.h"
#include <QtWidgets/QDialog>
#include <memory>
#include <vector>

struct OptionsForm;
class MMathListWidget;
class MSystemWatcher;
class ZvWidget;

// "Change Directions": the directions of one question set as math text, with a preview
// underneath that follows every keystroke, parsed, wrapped and bold as the page prints it.
// A plain dialog the teacher may resize.
class MChangeDirectionsDlg : public QDialog, public ZvFormHost
{
    Q_OBJECT
public:
    explicit MChangeDirectionsDlg(QWidget* parent);
    ~MChangeDirectionsDlg() override;

    // The directions: those given by setDirections, replaced by the editor's text on OK.
    const CString& directions() const { return m_directions; }
    MMathListWidget* preview() const { return m_pPreview; }
    // 0xBBGGRR.
    int textColor() const { return m_nTextColor; }

    void formWidgetChanged(ZvWidget* node, int index) override;

    // Runs the dialog on the text; true when accepted, the text then replaced.
    static bool edit(QWidget* parent, QString& directions);

public slots:
    void setDirections(CString str);

private slots:
    void on_plainTextEdit_textChanged();
    void dialogAccepted();
    void updateForDarkLightMode();

private:
    QString editorText() const;
    void renderPreview(const QString& text);

    CString m_directions;
    std::unique_ptr<OptionsForm> m_pForm;
    std::vector<std::unique_ptr<ZvWidget>> m_buttonNodes; // "buttonBox_ok", "_cancel", "_restore"
    MSystemWatcher* m_watcher = nullptr;  // child of the dialog
    MMathListWidget* m_pPreview = nullptr; // child of the dialog
    int m_nTextColor = 0;
};
