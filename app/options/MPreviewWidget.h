#pragma once

#include "app/widgets/MLightBackgroundFrame.h"
#include <QtCore/QList>

class MQuestion;
class MQuestionWidget;

// The sample-question preview of the options dialogs: a light frame, light in the dark scheme
// too, stacking question widgets from the top. It never owns the questions it shows.
class MPreviewWidget : public MLightBackgroundFrame
{
    Q_OBJECT
public:
    explicit MPreviewWidget(QWidget* parent = nullptr);

    MQuestionWidget* questionWidget(int index) const;
    int widgetCount() const { return static_cast<int>(m_widgets.size()); }
    // The size that shows the first count question widgets (1 to widgetCount) unscaled, with
    // the bottom margin only when that is all of them.
    QSize sizeForWidgets(int count) const;
    // The preview is shown this wide: question widgets wider than its inside are scaled to fit.
    void setAvailableWidth(int width);
    // The width inside the preview that a question widget may take unscaled; 0 before the
    // preview is given one.
    int insideWidth() const { return m_insideWidth; }

public slots:
    // Appends the widget below the others unless it is already there; the preview becomes
    // its parent through the layout.
    void addWidget(MQuestionWidget* pWidget);
    // Shows the question (not owned; null empties) in the widget of that index; other
    // indexes are ignored.
    void setQuestion(int index, MQuestion* pQuestion);

private:
    QList<MQuestionWidget*> m_widgets; // children of the preview, topmost first
    int m_insideWidth = 0;
};
