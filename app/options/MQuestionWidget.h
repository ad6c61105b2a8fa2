#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class MExpQuestion;

// Shows one question at zoom 100: its number and the question as a page draws it (text,
// figures and choices), with its answers where they are revealed.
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
    QString m_numberText;
    QImage m_content; // drawn once per question, on the GUI thread
};
