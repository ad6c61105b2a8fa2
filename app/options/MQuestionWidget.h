#pragma once

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class MQuestion;
class MSystemWatcher;

// Shows one question at a zoom exactly as a page prints it: its number, text, figures and
// choices in the page's layout, and its answers when the question's own answer flag is on.
// The widget is as large as everything the question draws (plus a small gap above) and keeps
// that size in any layout, so nothing of it is cut off; a question wider than the width its
// owner allows is shown whole, scaled down to that width as a print preview would. The
// question is measured and drawn once per question, zoom or allowed width, never while
// painting.
class MQuestionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MQuestionWidget(QWidget* parent = nullptr);
    ~MQuestionWidget() override;

    MQuestion* question() const { return m_question; }
    int zoom() const { return m_zoom; }
    // The size of everything the question draws at the zoom, before any scaling to fit (the
    // size hint when nothing is scaled).
    QSize naturalSize() const { return isScaled() ? m_bounds.size() : sizeHint(); }
    bool isScaled() const { return !m_shown.isNull() && m_shown.width() < m_content.width(); }
    // The widest the widget may be; 0 or less allows any width.
    int maxWidth() const { return m_maxWidth; }
    void setMaxWidth(int width);
    QSize sizeHint() const override;

public slots:
    // Not owned; null empties the widget. The owner clears the widget before deleting the
    // question. The same pointer again does nothing, even when the question has changed.
    void setQuestion(MQuestion* pQuestion);
    void setZoom(int zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateBounds();
    void updateShown();
    int topGap() const;

    int m_zoom = 100;
    int m_maxWidth = 0;
    // What the question draws at the zoom, relative to its top-left corner, in the widget's
    // own (device-independent) pixels, with the top gap added below.
    QRect m_bounds;
    QImage m_content; // the question as drawn for the bounds, at the screen's pixel ratio
    QImage m_shown; // the content as shown: scaled down to the allowed width when wider
    MSystemWatcher* m_watcher = nullptr; // owned by this widget (Qt parent)
    MQuestion* m_question = nullptr; // not owned
};
