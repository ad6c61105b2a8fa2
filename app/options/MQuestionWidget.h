#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class MExpQuestion;

// Shows one question at zoom 100 exactly as a page prints it: its number, text, figures and
// choices, with its answers where they are revealed. The widget is as large as everything the
// question draws, and keeps that size in any layout, so nothing of it is ever cut off; a
// scroll area around it shows what does not fit.
class MQuestionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MQuestionWidget(QWidget* parent = nullptr);
    ~MQuestionWidget() override;

    // Not owned; null empties the widget. The question must outlive its showing.
    void setQuestion(MExpQuestion* question);
    MExpQuestion* question() const { return m_question; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MExpQuestion* m_question = nullptr; // not owned
    QImage m_content; // drawn once per question, on the GUI thread
};
