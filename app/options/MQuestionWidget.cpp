#include "app/options/MQuestionWidget.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include <QtGui/QPainter>

namespace {

constexpr int kPreviewZoom = 100;

// The question drawn as the page draws it, cut to its ink: the picture spans every pixel the
// question inks (labels and arrows that reach out of its laid-out box included) and at least
// its laid-out height, with a small gap above.
QImage drawWholeQuestion(MExpQuestion& question)
{
    const QRect ink = question.renderToImage(kPreviewZoom, false);
    if (ink.isEmpty())
        return QImage();
    const int gap = mulDiv(2, kPreviewZoom, 100);
    QImage image(ink.width(), ink.height() + gap, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, kPreviewZoom / 100.0);
    MIntPoint origin(-ink.left(), gap - ink.top());
    context.deviceToLogical(origin);
    MIntSize drawn;
    question.printQuestion(drawn, context, origin, false, true, false);
    context.end();
    return image;
}

} // namespace

MQuestionWidget::MQuestionWidget(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

MQuestionWidget::~MQuestionWidget() = default;

void MQuestionWidget::setQuestion(MExpQuestion* question)
{
    m_question = question;
    m_content = question ? drawWholeQuestion(*question) : QImage();
    updateGeometry();
    update();
}

QSize MQuestionWidget::sizeHint() const { return m_content.isNull() ? QSize(0, 0) : m_content.size(); }

void MQuestionWidget::paintEvent(QPaintEvent*)
{
    if (m_content.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_content);
}
