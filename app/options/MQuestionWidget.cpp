#include "app/options/MQuestionWidget.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include <QtGui/QImage>
#include <QtGui/QPainter>

MQuestionWidget::MQuestionWidget(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

MQuestionWidget::~MQuestionWidget() = default;

void MQuestionWidget::setQuestion(MQuestion* pQuestion)
{
    if (pQuestion == m_question)
        return;
    m_question = pQuestion;
    updateBounds();
    updateGeometry();
    // A new question of the same size would leave the old drawing on screen.
    update();
}

void MQuestionWidget::setZoom(int zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    updateBounds();
    updateGeometry();
    update();
}

QSize MQuestionWidget::sizeHint() const
{
    return m_bounds.size();
}

int MQuestionWidget::topGap() const
{
    return mulDiv(2, m_zoom, 100);
}

// Only a question that can render itself to a picture has ink to measure; the options
// dialogs show nothing else.
void MQuestionWidget::updateBounds()
{
    auto* question = dynamic_cast<MExpQuestion*>(m_question);
    if (!question) {
        m_bounds = QRect(0, 0, 0, 0);
        return;
    }
    m_bounds = question->renderToImage(m_zoom, false);
    m_bounds.setHeight(m_bounds.height() + topGap());
}

// The question is drawn onto a raster image first: its bounds were measured on one, and
// coordinate graphs did not draw on a window's paint device as they had measured, so only the
// same kind of device gives exactly what was measured.
void MQuestionWidget::paintEvent(QPaintEvent*)
{
    if (!m_question || m_bounds.isEmpty())
        return;
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        MDrawContext dc(&canvas);
        dc.setTwipsMapping(0, m_zoom / 100.0);
        MIntPoint topLeft(-m_bounds.left(), topGap() - m_bounds.top());
        dc.deviceToLogical(topLeft);
        MIntSize drawn;
        m_question->printQuestion(drawn, dc, topLeft, false, true, false);
    }
    QPainter(this).drawImage(0, 0, canvas);
}
