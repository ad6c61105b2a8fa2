#pragma once

#include <QtWidgets/QFrame>

class MExpQuestion;
class MQuestionWidget;

// The sample-question preview of the options dialogs: a framed vertical stack of question
// widgets.
class MPreviewWidget : public QFrame
{
    Q_OBJECT
public:
    explicit MPreviewWidget(QWidget* parent = nullptr);

    // Appends the widget (which the preview then owns) unless it is already there.
    void addWidget(MQuestionWidget* widget);
    // Shows the question (not owned; null empties) in the widget of that index; other
    // indexes are ignored.
    void setQuestion(int index, MExpQuestion* question);
    MQuestionWidget* questionWidget(int index) const;
    int widgetCount() const { return static_cast<int>(m_widgets.size()); }
    // The size that shows the first n question widgets.
    QSize sizeForWidgets(int n) const;

private:
    QList<MQuestionWidget*> m_widgets; // children of the preview
};
