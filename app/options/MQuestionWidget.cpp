#include "app/options/MQuestionWidget.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MIntRect.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include <QtGui/QPainter>
#include <cmath>

namespace {

constexpr int kQuestionGapTwips = 120;
constexpr int kMarginPixels = 6;

int twipsToPixels(int twips, int dpi) { return toInt32(std::ceil(twips * dpi / 1440.0)); }

// The question, with the answer under it when revealed, drawn on white at 100 %.
QImage renderQuestion(MExpQuestion& question)
{
    MMathList body = question.getQuestion();
    MMathList answer;
    const bool showAnswer = question.answersRevealed() && question.getChoice(question.answerIndex(), answer);
    const MLayoutBox bodyBox = body.measure();
    const MLayoutBox answerBox = showAnswer ? answer.measure() : MLayoutBox();
    const int widthTwips = std::max(bodyBox.width(), answerBox.width());
    const int heightTwips = bodyBox.height() + (showAnswer ? kQuestionGapTwips + answerBox.height() : 0);
    const int dpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiY();
    QImage image(std::max(1, twipsToPixels(widthTwips + 60, dpi)), std::max(1, twipsToPixels(heightTwips + 60, dpi)),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, 1.0);
    MLayoutBox drawn;
    MIntPoint pen(30, -(bodyBox.ascent() + 30));
    body.layout(&drawn, &context, &pen, 0);
    if (showAnswer) {
        // The answer in the colour answers have on screen.
        context.setTwipsMapping(0x0000C0, 1.0);
        MIntPoint answerPen(30, -(30 + bodyBox.height() + kQuestionGapTwips + answerBox.ascent()));
        answer.layout(&drawn, &context, &answerPen, 0);
    }
    context.end();
    return image;
}

} // namespace

MQuestionWidget::MQuestionWidget(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

MQuestionWidget::~MQuestionWidget() = default;

void MQuestionWidget::setQuestion(MExpQuestion* question)
{
    m_question = question;
    m_content = question ? renderQuestion(*question) : QImage();
    m_numberText = question ? QStringLiteral("%1.").arg(question->number()) : QString();
    updateGeometry();
    update();
}

QSize MQuestionWidget::sizeHint() const
{
    if (m_content.isNull())
        return QSize(0, 0);
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("00. "));
    return QSize(numberWidth + m_content.width() + 2 * kMarginPixels, m_content.height() + 2 * kMarginPixels);
}

void MQuestionWidget::paintEvent(QPaintEvent*)
{
    if (m_content.isNull())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("00. "));
    painter.drawText(QRect(kMarginPixels, kMarginPixels, numberWidth, fontMetrics().height() * 2),
        Qt::AlignLeft | Qt::AlignTop, m_numberText);
    painter.drawImage(kMarginPixels + numberWidth, kMarginPixels, m_content);
}
