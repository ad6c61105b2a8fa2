#include "app/options/MQuestionWidget.h"

#include "app/services/MSystemWatcher.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include <QtCore/QPoint>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <cmath>

MQuestionWidget::MQuestionWidget(QWidget* parent)
    : QWidget(parent)
    , m_watcher(new MSystemWatcher(this, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Drawn again for the new screen: a picture of the old one's pixels would be stretched.
    connect(m_watcher, &MSystemWatcher::devicePixelRatioChanged, this, [this] {
        updateBounds();
        updateGeometry();
        update();
    });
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
    return m_shown.isNull() ? m_bounds.size() : m_shown.deviceIndependentSize().toSize();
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
    // Drawn at the screen's pixels (the zoom times the ratio) and shown at the zoom's size, so
    // that a sample on a scaled screen is as sharp as the page.
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
    QImage drawn;
    const QRect device = question->renderToImage(std::max(1, int(std::lround(m_zoom * ratio))), false, &drawn);
    const QSize logical(int(std::ceil(device.width() / ratio)), int(std::ceil(device.height() / ratio)));
    m_bounds = QRect(QPoint(0, 0), logical + QSize(0, topGap()));
    if (m_bounds.isEmpty() || device.isEmpty())
        return;
    m_content = QImage((QSizeF(m_bounds.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_content.setDevicePixelRatio(ratio);
    m_content.fill(Qt::transparent);
    drawn.setDevicePixelRatio(ratio);
    QPainter painter(&m_content);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, topGap()), drawn);
    painter.end();
    updateShown();
}

// Scaled once here rather than while painting: the smooth scaling of a large sample is slow.
void MQuestionWidget::updateShown()
{
    m_shown = m_content;
    if (m_content.isNull() || m_maxWidth <= 0 || m_bounds.width() <= m_maxWidth)
        return;
    const qreal ratio = m_content.devicePixelRatio();
    const int width = std::max(1, int(std::lround(m_maxWidth * ratio)));
    const int height = std::max(1, mulDiv(m_content.height(), width, m_content.width()));
    m_shown = m_content.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_shown.setDevicePixelRatio(ratio);
}

void MQuestionWidget::paintEvent(QPaintEvent*)
{
    if (!m_shown.isNull())
        QPainter(this).drawImage(0, 0, m_shown);
}
