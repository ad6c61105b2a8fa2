#include "app/options/MQuestionWidget.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include <QtGui/QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Room around the laid-out box for ink that reaches out of it, and the largest side drawn.
constexpr int kInkMarginTwips = 60;
constexpr int kMaxSidePixels = 4000;
constexpr int kMarginPixels = 6;

int twipsToPixels(int twips, int dpi) { return toInt32(std::ceil(twips * dpi / 1440.0)); }

// The question as a page draws it (its text, figures and choices, with the answers where they
// are revealed), unnumbered, on white at 100 %. A small margin takes ink that reaches out of
// the laid-out box, such as labels above a figure.
QImage renderQuestion(MExpQuestion& question)
{
    MIntSize size;
    {
        MDrawContext measuring;
        measuring.setTwipsMapping(0, 1.0);
        question.printQuestion(size, measuring, MIntPoint(0, 0), true, false, false);
    }
    // Answers may be drawn in the space after the question; the picture is cut to the ink.
    const int heightTwips = std::max(0, size.cy);
    const int dpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiY();
    const int margin = twipsToPixels(kInkMarginTwips, dpi);
    const int width = std::min(kMaxSidePixels, twipsToPixels(size.cx, dpi) + 2 * margin);
    const int height = std::min(kMaxSidePixels, twipsToPixels(heightTwips, dpi) + 2 * margin);
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, 1.0);
    MIntPoint origin(margin, margin);
    context.deviceToLogical(origin);
    MIntSize drawn;
    question.printQuestion(drawn, context, origin, false, false, false);
    context.end();
    int lastInkRow = 0;
    for (int y = image.height() - 1; y > 0 && lastInkRow == 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != 0xFFFFFFFFu) {
                lastInkRow = y;
                break;
            }
        }
    }
    return image.copy(0, 0, image.width(), std::min(image.height(), lastInkRow + margin + 1));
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
