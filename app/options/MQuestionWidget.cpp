#include "app/options/MQuestionWidget.h"

#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include <QtCore/QPoint>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>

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

void MQuestionWidget::setMaxWidth(int width)
{
    width = std::max(0, width);
    if (width == m_maxWidth)
        return;
    m_maxWidth = width;
    updateShown();
    updateGeometry();
    update();
}

QSize MQuestionWidget::sizeHint() const
{
    return m_shown.isNull() ? m_bounds.size() : m_shown.size();
}

int MQuestionWidget::topGap() const
{
    return mulDiv(2, m_zoom, 100);
}

// Only a question that can render itself to a picture has ink to measure; the options
// dialogs show nothing else. The picture the ink was measured on is the one kept: drawn again
// (at paint time, or here), a sample could come out other than it had measured (a table cut
// short), and the widget would clip it.
void MQuestionWidget::updateBounds()
{
    auto* question = dynamic_cast<MExpQuestion*>(m_question);
    m_content = QImage();
    m_shown = QImage();
    if (!question) {
        m_bounds = QRect(0, 0, 0, 0);
        return;
    }
    QImage drawn;
    m_bounds = question->renderToImage(m_zoom, false, &drawn);
    m_bounds.setHeight(m_bounds.height() + topGap());
    if (m_bounds.isEmpty())
        return;
    m_content = QImage(m_bounds.size(), QImage::Format_ARGB32_Premultiplied);
    m_content.fill(Qt::transparent);
    QPainter painter(&m_content);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, topGap()), drawn);
    painter.end();
    updateShown();
}

// Scaled once here rather than while painting: the smooth scaling of a large sample is slow.
void MQuestionWidget::updateShown()
{
    m_shown = m_content;
    if (m_content.isNull() || m_maxWidth <= 0 || m_content.width() <= m_maxWidth)
        return;
    const int height = std::max(1, mulDiv(m_content.height(), m_maxWidth, m_content.width()));
    m_shown = m_content.scaled(m_maxWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void MQuestionWidget::paintEvent(QPaintEvent*)
{
    if (!m_shown.isNull())
        QPainter(this).drawImage(0, 0, m_shown);
}
