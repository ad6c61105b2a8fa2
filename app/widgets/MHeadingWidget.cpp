#include "app/widgets/MHeadingWidget.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include <QtGui/QLinearGradient>
#include <cstdlib>

namespace {

// The strip of paper shows 2.5 inches of the page's top, with this many pixels of margin
// around it for the shadow.
constexpr int kHeadingStripTwips = 3600;
constexpr int kHeadingPaperMargin = 24;

} // namespace

MHeadingWidget::MHeadingWidget(QWidget* parent)
    : QFrame(parent)
{
}

void MHeadingWidget::setHeading(MHeading* pHeading)
{
    if (pHeading == m_pHeading)
        return;
    m_pHeading = pHeading;
    update();
}

QSize MHeadingWidget::sizeHint() const
{
    MIntSize size = theGlobalObject.document().pageSizeTwips();
    size.cy = kHeadingStripTwips;
    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1.0);
    measuring.logicalToDevice(size);
    return QSize(size.cx + 2 * kHeadingPaperMargin, size.cy);
}

void MHeadingWidget::paintEvent(QPaintEvent*)
{
    MDrawContext context(this);
    QPainter* painter = context.painter();
    if (!painter)
        return;
    const bool dark = theGlobalObject.isDarkScheme();
    const double ratio = devicePixelRatioF();
    const int w = width();
    const int h = height();

    QLinearGradient gradient(w / 10, 0, w - 1 - w / 10, 0);
    gradient.setColorAt(0, dark ? QColor(50, 50, 50) : QColor(200, 200, 200));
    gradient.setColorAt(1, dark ? QColor(30, 30, 30) : QColor(160, 160, 160));
    painter->fillRect(QRect(0, 0, w, h), gradient);

    const QSize hint = sizeHint();
    const int left = (w - hint.width()) / 2 + kHeadingPaperMargin;
    const QRect paper(left, kHeadingPaperMargin, hint.width() - 2 * kHeadingPaperMargin, hint.height());
    painter->fillRect(paper, dark ? QColor(0xF0, 0xF0, 0xF0) : QColor(0xFF, 0xFF, 0xFF));

    // A soft shadow: rings growing outward, fading with the square of the distance.
    QColor shadow = dark ? QColor(10, 10, 10) : QColor(150, 150, 150);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    QRectF ring = QRectF(paper).adjusted(0.5, 0.5, -0.5, -0.5);
    const int n = roundToInt(ratio * 12);
    for (int i = 0; i < n; ++i) {
        ring.adjust(-1, -1, 1, 1);
        shadow.setAlpha((i - n) * (i - n) * 150 / (n * n));
        painter->setPen(shadow);
        const double radius = ratio * 20 * i / n;
        painter->drawRoundedRect(ring, radius, radius);
    }
    painter->restore();

    if (!m_pHeading)
        return;
    context.setTwipsMapping(0, 1.0);
    MIntPoint corner(left, kHeadingPaperMargin);
    context.deviceToLogical(corner);
    // The heading places itself at the document's content origin: moving the origin to the
    // paper's corner shows it where it stands on the first page.
    context.translate(std::abs(corner.x), -std::abs(corner.y));
    MLayoutBox box;
    MIntPoint origin;
    m_pHeading->layout(&box, &context, &origin, 0);
}
