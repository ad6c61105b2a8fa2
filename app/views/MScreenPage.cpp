#include "app/views/MScreenPage.h"

#include "app/services/MSystemWatcher.h"
#include "app/views/MScreenAssignment.h"
#include "app/views/PageShadow.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPageSize>
#include <cmath>
#include <vector>

namespace {

// Every page keeps this many pixels of shadow and grey around its paper.
constexpr int kPageMarginPixels = 12;
const QColor kSelectionColor(255, 242, 0);
// How far below a question's box its highlight and outline reach.
constexpr int kMarkBelowTwips = 30;
// How far the hover outline stands off the sides of what it marks, in screen pixels: a
// heading's or a question's box starts and ends where its letters and rules do, and a line on
// the box would meet them. Above and below, the boxes of a page meet one another (the
// directions end where their first question begins), and the line between them is clear.
constexpr double kOutlineGapPixels = 3;

// One hole pattern along the paper's left edge, in twips: the centres' distance from the
// edge, the radius, and the centres' heights relative to the middle of the long side.
struct PunchPattern
{
    int x = 0;
    int radius = 0;
    std::vector<int> offsets;
};

PunchPattern punchPatternFor(int pageSizeId)
{
    const int letterSpacing = 6120;          // 4.25 in
    const int isoSpacing = 4535;             // 80 mm
    const int isoHalf = isoSpacing / 2;
    switch (pageSizeId) {
    case QPageSize::Letter:
        return { 720, 225, { 0, letterSpacing, -letterSpacing } };
    case QPageSize::A3:
        return { 680, 170, { isoHalf, -isoHalf } };
    case QPageSize::A4:
        return { 680, 170, { isoHalf + isoSpacing, isoHalf, -isoHalf, -isoHalf - isoSpacing } };
    case QPageSize::A5:
        // Four holes 80 mm apart do not fit on the 210 mm side of A5: the outer two would
        // sit beyond the paper's edges. A5 is punched with the middle pair.
        return { 680, 170, { isoHalf, -isoHalf } };
    default:
        return {};
    }
}

} // namespace

MScreenPage::MScreenPage(int nPage, MDocument* pDoc, MScreenAssignment* pView)
    : QWidget(pView)
    , m_nPage(nPage)
    , m_pDoc(pDoc)
    , m_pView(pView)
    , m_measureContext(std::make_unique<MDrawContext>())
    , m_watcher(new MSystemWatcher(this, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    m_zoomId = m_pView->zoomList().add([this] { pixelSizeChanged(); });
    if (m_pDoc)
        m_pageSettingsId = m_pDoc->pageSetupObservers.add([this] { pixelSizeChanged(); });
    m_dPixelRatio = devicePixelRatioF();
    connect(m_watcher, &MSystemWatcher::devicePixelRatioChanged, this, &MScreenPage::onDevicePixelRatioChanged);
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MScreenPage::onPaletteChanged);
}

MScreenPage::~MScreenPage()
{
    m_pView->pictureBudget().release(this);
    m_pView->zoomList().remove(m_zoomId);
    if (m_pDoc)
        m_pDoc->pageSetupObservers.remove(m_pageSettingsId);
}

double MScreenPage::zoomScale() const { return m_pView->zoom() / 100.0; }

QSize MScreenPage::sizeHint() const
{
    if (!m_pDoc)
        return QSize(0, 0);
    MDrawContext measuring;
    measuring.setTwipsMapping(0, zoomScale());
    MIntSize paper = m_pDoc->pageSizeTwips();
    measuring.logicalToDevice(paper);
    return QSize(paper.cx + 2 * kPageMarginPixels, paper.cy + 2 * kPageMarginPixels);
}

MIntPoint MScreenPage::widgetToTwips(int x, int y) const
{
    MIntPoint point(x - kPageMarginPixels, y - kPageMarginPixels);
    m_measureContext->setTwipsMapping(0, zoomScale());
    m_measureContext->deviceToLogical(point);
    return point;
}

QPoint MScreenPage::twipsToWidget(const MIntPoint& twips) const
{
    MIntPoint point = twips;
    m_measureContext->setTwipsMapping(0, zoomScale());
    m_measureContext->logicalToDevice(point);
    return QPoint(point.x + kPageMarginPixels, point.y + kPageMarginPixels);
}

void MScreenPage::renderAndRepaint()
{
    renderPage();
    update();
}

void MScreenPage::redraw()
{
    m_bStale = m_bRendered;
    update();
}

const QPixmap& MScreenPage::pagePixmap()
{
    if (!hasCurrentPicture())
        renderPage();
    return m_pagePixmap;
}

bool MScreenPage::isOnScreen() const { return isVisible() && geometry().intersects(m_pView->shownRect()); }

void MScreenPage::dropPicture()
{
    m_pView->pictureBudget().release(this);
    m_pagePixmap = QPixmap();
    m_bRendered = false;
    m_bStale = false;
}

void MScreenPage::pixelSizeChanged()
{
    // The mouse no longer stands over what the outline marked.
    m_outlineRect.setCoords(0, 0, -1, -1);
    redraw();
    updateGeometry();
}

void MScreenPage::setOutlineRect(const QRect& rect, bool refresh)
{
    if (rect == m_outlineRect)
        return;
    m_outlineRect = rect;
    if (refresh)
        renderAndRepaint();
}

void MScreenPage::setDragDropIndicator(const QRect& rect, int dropQuestionNumber, int dragQuestionNumber)
{
    if (rect == m_dragDropRect)
        return;
    m_nDropQuestionNumber = dropQuestionNumber;
    m_nDragQuestionNumber = dragQuestionNumber;
    m_dragDropRect = rect;
    renderAndRepaint();
}

void MScreenPage::clearOutlineRect(bool refresh)
{
    if (m_outlineRect.isNull())
        return;
    m_outlineRect.setCoords(0, 0, -1, -1);
    if (refresh)
        renderAndRepaint();
}

void MScreenPage::clearDragDropIndicatorRect(bool refresh)
{
    if (m_dragDropRect.isNull())
        return;
    m_dragDropRect.setCoords(0, 0, -1, -1);
    if (refresh)
        renderAndRepaint();
}

void MScreenPage::onDevicePixelRatioChanged(double ratio)
{
    if (ratio == m_dPixelRatio)
        return;
    m_dPixelRatio = ratio;
    redraw();
}

void MScreenPage::onPaletteChanged() { redraw(); }

void MScreenPage::paintEvent(QPaintEvent*)
{
    if (!hasCurrentPicture())
        renderPage();
    else
        m_pView->pictureBudget().shown(this);
    QPainter painter(this);
    const QRect target(0, 0, roundToInt(m_pagePixmap.width() / m_dPixelRatio),
        roundToInt(m_pagePixmap.height() / m_dPixelRatio));
    painter.drawPixmap(target, m_pagePixmap);
    m_pView->drawAheadWhenIdle();
}

QSize MScreenPage::pictureSize() const
{
    const QSize hint = sizeHint();
    return QSize(roundToInt(hint.width() * m_dPixelRatio), roundToInt(hint.height() * m_dPixelRatio));
}

qint64 MScreenPage::pictureBytes() const
{
    const QSize size = pictureSize();
    return qint64(size.width()) * size.height() * 4;
}

void MScreenPage::renderPage() { renderPicture(false); }

void MScreenPage::renderAhead() { renderPicture(true); }

void MScreenPage::renderPicture(bool ahead)
{
    ++m_nRenders;
    m_bRendered = true;
    m_bStale = false;
    const QSize target = pictureSize();
    if (!m_pDoc || target.isEmpty()) {
        m_pagePixmap = QPixmap(1, 1);
        m_pagePixmap.fill(QColor(0, 0, 0, 0));
        m_pView->pictureBudget().release(this);
        return;
    }
    // A page that renders again at its size draws into its own picture instead of
    // allocating a new one.
    if (m_pagePixmap.size() != target || !m_pagePixmap.hasAlphaChannel() || !m_pagePixmap.isDetached()) {
        m_pagePixmap = QPixmap(target);
        m_pagePixmap.fill(Qt::transparent); // gives the picture its alpha channel
    }
    m_pView->pictureBudget().hold(this, pictureBytes(), ahead);
    {
        QPainter painter(&m_pagePixmap);
        PageShadow::draw(painter, target, roundToInt(kPageMarginPixels * m_dPixelRatio), m_dPixelRatio,
            theGlobalObject.isDarkScheme());
    }

    MDrawContext ctx(&m_pagePixmap);
    if (!ctx.painter())
        return;

    ctx.setTwipsMapping(0, zoomScale() * m_dPixelRatio);
    const int margin = roundToInt(kPageMarginPixels * m_dPixelRatio);
    QRectF shift(0, 0, margin, margin);
    ctx.deviceToLogical(shift);
    // Twips (0, 0) becomes the paper's top-left corner. Unrounded, so that marks snapped to
    // device pixels stay on whole pixels after the shift.
    ctx.translate(std::abs(shift.width()), -std::abs(shift.height()));

    for (const MExpQuestion* question : m_pView->selectedQuestions()) {
        const MPlacement& placed = question->placement();
        if (placed.page != m_nPage)
            continue;
        const MIntRect box = placed.rect();
        QRectF highlight(box.left, box.top, box.right - box.left, box.bottom - box.top);
        ctx.alignToDevicePixels(highlight);
        highlight.setHeight(highlight.height() + kMarkBelowTwips);
        ctx.fillRect(highlight, kSelectionColor);
    }

    if (theGlobalObject.preferences.ShowPunchHoles)
        drawPunchHoles(ctx, margin);

    if (!m_outlineRect.isNull()) {
        ctx.save();
        QRectF outline(m_outlineRect);
        QRectF gap(0, 0, kOutlineGapPixels * m_dPixelRatio, 0);
        ctx.deviceToLogical(gap);
        outline.adjust(-std::abs(gap.width()), 0, std::abs(gap.width()), 0);
        ctx.alignToDevicePixelsOutset(outline, 15);
        outline.setHeight(outline.height() + kMarkBelowTwips);
        ctx.setPen(QPen(QBrush(Qt::blue), 15, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        ctx.setBrush(Qt::NoBrush);
        ctx.drawRect(outline);
        ctx.restore();
    }

    if (!m_dragDropRect.isNull())
        drawDragDropIndicator(ctx);

    m_pDoc->renderScreenPage(ctx, m_nPage, m_pView->screenFlow());
}

void MScreenPage::drawPunchHoles(MDrawContext& ctx, int rings) const
{
    const PunchPattern pattern = punchPatternFor(m_pDoc->pageSizeId());
    if (pattern.offsets.empty())
        return;
    const bool landscape = m_pDoc->orientation() == 1;
    const MIntSize paper = m_pDoc->pageSizeTwips();
    const int longSide = landscape ? paper.cx : paper.cy;
    const int middle = longSide / 2;

    std::vector<QPointF> centres;
    for (int offset : pattern.offsets) {
        const int y = -middle + offset;
        // A hole that would reach past the paper's edge is left out.
        if (y + pattern.radius > 0 || y - pattern.radius < -longSide)
            continue;
        centres.push_back(landscape ? QPointF(-y, -pattern.x) : QPointF(pattern.x, y));
    }

    const bool dark = theGlobalObject.isDarkScheme();
    ctx.save();
    ctx.setPen(Qt::NoPen);
    ctx.setBrush(QBrush(dark ? QColor(45, 45, 45) : QColor(180, 180, 180)));
    for (const QPointF& c : centres)
        ctx.drawEllipse(QRectF(c.x() - pattern.radius, c.y() - pattern.radius, 2 * pattern.radius, 2 * pattern.radius));

    // The shadow inside the rim: darkest at the edge, fading inward, one pixel per ring.
    const double pixel = std::abs(ctx.deviceToLogicalX(1) - ctx.deviceToLogicalX(0));
    ctx.setBrush(Qt::NoBrush);
    QColor rim = dark ? QColor(25, 25, 25) : QColor(100, 100, 100);
    double radius = pattern.radius;
    const qint64 cube = qint64(rings) * rings * rings;
    for (int i = 0; i < rings; ++i) {
        radius -= pixel;
        const qint64 d = std::abs(i - rings);
        rim.setAlpha(int(d * d * d * 150 / cube));
        ctx.setPen(QPen(QBrush(rim), pixel, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (const QPointF& c : centres)
            ctx.drawEllipse(c, radius, radius);
    }
    ctx.restore();
}

void MScreenPage::drawDragDropIndicator(MDrawContext& ctx) const
{
    ctx.save();
    ctx.setPen(QPen(QBrush(Qt::blue), 35, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    ctx.setBrush(Qt::NoBrush);
    const QRect& r = m_dragDropRect;
    const int b = std::min(r.top() - r.bottom(), 500);
    QPainterPath bracket;
    if (m_nDragQuestionNumber > m_nDropQuestionNumber) {
        // Moving up: the question lands before the target, at its upper left corner.
        bracket.moveTo(r.left() + 500, r.top());
        bracket.lineTo(r.left(), r.top());
        bracket.lineTo(r.left(), r.top() - b);
    } else {
        bracket.moveTo(r.right() - 500, r.bottom());
        bracket.lineTo(r.right(), r.bottom());
        bracket.lineTo(r.right(), r.bottom() + b);
    }
    ctx.drawPath(bracket);
    ctx.restore();
}
