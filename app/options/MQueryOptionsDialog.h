#pragma once

#include "app/forms/ZvFormDecl.h"
#include "app/options/MMFCDialog.h"
#include "document/MQueryOptions.h"
#include <array>
#include <memory>

class MExpQuestion;
class MPreviewWidget;
class MSampleMaker;
class MSystemWatcher;
class QAbstractButton;
class QLabel;
class MDirectionsEdit;
class QLineEdit;
class QPushButton;
class QScrollArea;
struct OptionsForm;

// The options dialog every question set has: the number of questions, OK, Add & Continue
// and Cancel, three presets, the directions, and four live sample questions beside the
// topic's own controls. The common controls are found by object name; a topic declares only
// its option groups (buildForm) and its presets. The fields the set exchanges with the
// dialog are those of MQueryOptions, the face the widget-free question set sees.
class MQueryOptionsDialog : public MMFCDialog, public MQueryOptions
{
    Q_OBJECT
public:
    enum Result : int
    {
        Cancelled = 0,
        Ok = 1,
        AddAndContinue = 909
    };
    static constexpr int kMaxSamples = 4;
    // The most questions one set holds; the quantity field takes 1 to this.
    static constexpr int kMaxQuantity = 99;

    // Without a parent the dialog is placed over the main window.
    explicit MQueryOptionsDialog(QWidget* parent = nullptr);
    ~MQueryOptionsDialog() override;

    // Runs modally through the dialog seam: 1 OK, 909 Add & Continue, 0 otherwise.
    int exec() override;
    // Closing lets an unfinished sample pass go, so it cannot reach the set afterwards, and
    // lets go of what only a shown dialog needs: its samples and its native window.
    void done(int result) override;
    QString windowTitle() const override { return QWidget::windowTitle(); }

    void setSampleCount(int count);
    int sampleCount() const { return m_sampleCount; }
    MExpQuestion* sample(int slot) const;
    bool samplesPending() const;
    void setDirectionsText(const QString& text);
    OptionsForm& optionsForm() { return *m_form; }
    ZvForm& form();
    MPreviewWidget* preview() const { return m_preview; }
    QScrollArea* optionsScrollArea() const { return m_optionsScroll; }

    void connectTextEdits();
    void disconnectTextEdits();

    virtual void fitToScreen();
    virtual void updateControls();
    virtual void setEasyOptions() {}
    virtual void setMediumOptions() {}
    virtual void setHardOptions() {}

public slots:
    void updateExamples();
    void addAndContinue();
    void onQuantityChanged();
    void onDirectionsChanged(const QString& text);
    virtual void optionsChanged();
    void onSliderAction(int action);
    void debugSignals() { optionsChanged(); }
    virtual void onEasyClicked();
    virtual void onMediumClicked();
    virtual void onHardClicked();
    void onPaletteChanged();

signals:
    // Every sample of a pass has arrived (or the generator gave up).
    void samplesFinished(int made);

protected:
    // Builds the form: the common frame with the topic's groups in the options column,
    // then the widgets, bound by object name, then the common set-up. Called once from the
    // topic's constructor.
    void buildForm(const QString& className, const QString& title, QList<ZvNodeDecl> topicGroups);
    // Groups the base places before the topic's (the standard dialog adds the answer type).
    virtual QList<ZvNodeDecl> commonGroups() const;
    void setupCommonControls();
    void retranslateCommonControls();
    // Gives the widgets of the presets and the question type the captions every topic form
    // shows: title case on their group boxes, a mnemonic on each button. The nodes keep the
    // plain texts that retranslateCommonControls gave them.
    void showTopicCaptions();
    bool wrapOptionsInScrollArea();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void clearSamples();
    void takeSample(int slot, MExpQuestion* question);
    void samplesDone(int made, const QString& directions);
    QString directionsStyle() const;
    MDirectionsEdit* useDirectionsEdit();
    // "Enter 1 to 99": the quantity's range, shown when the field refuses what was typed.
    static QString quantityRangeText();
    void showQuantityHint(bool show);

    std::unique_ptr<OptionsForm> m_form;
    std::array<std::unique_ptr<MExpQuestion>, kMaxSamples> m_samples;
    int m_sampleCount = kMaxSamples;
    MSystemWatcher* m_paletteWatcher = nullptr; // child of the dialog
    MSampleMaker* m_sampleMaker = nullptr;      // child of the dialog
    // Common controls, owned by the dialog's widget tree; null when the form has none.
    QLineEdit* m_quantity = nullptr;
    QPushButton* m_ok = nullptr;
    QAbstractButton* m_addContinue = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_moreExamples = nullptr;
    MDirectionsEdit* m_directions = nullptr;
    QLabel* m_quantityHint = nullptr;
    MPreviewWidget* m_preview = nullptr; // owned by the preview scroll area
    bool m_sized = false;
    QScrollArea* m_optionsScroll = nullptr; // child of the dialog once made
};
