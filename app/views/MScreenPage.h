#pragma once

#include <QtCore/QRect>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>
#include <cstdint>
#include <memory>

class MDocument;
class MDrawContext;
class MIntPoint;
class MScreenAssignment;
class MSystemWatcher;

// One page of the assignment on screen, as it will print, on paper with a soft shadow at
// the view's zoom. The page is rendered into a pixmap when it is painted (or its picture is
// asked for) and what it shows has changed since; painting copies the pixmap. A change only
// marks the picture stale, so a change to a long assignment draws the pages on screen and
// no others, and a new page renders at its first paint: a window that builds its view and
// then settles its zoom, screen and palette while it opens renders each page once. The
// view's picture budget may take the picture of a page off screen back; the page then
// renders again when it is next shown.
// Under the content it draws the marks that never print: the selection highlight, the
// punch holes, the hover outline and the drop bracket.
//
// Twips rectangles arrive as QRect(left, top, right - left, bottom - top) with y up, so their
// height is negative; a null QRect means no mark.
class MScreenPage : public QWidget
{
    Q_OBJECT
public:
    // The view creates, numbers and deletes its pages; it is also the parent.
    MScreenPage(int nPage, MDocument* pDoc, MScreenAssignment* pView);
    ~MScreenPage() override;

    QSize sizeHint() const override;

    int pageNumber() const { return m_nPage; }
    // A widget pixel as a point of the page in twips: origin at the paper's top-left
    // corner, y up. And back.
    MIntPoint widgetToTwips(int x, int y) const;
    QPoint twipsToWidget(const MIntPoint& point) const;

    // The page's picture, rendered first if it is missing or stale.
    const QPixmap& pagePixmap();
    // Whether the page holds a picture that is current.
    bool hasCurrentPicture() const { return m_bRendered && !m_bStale; }
    // Whether any of the page shows in the view's window.
    bool isOnScreen() const;
    // Gives the picture's memory back; the page renders again when next painted.
    void dropPicture();
    double pixelRatio() const { return m_dPixelRatio; }
    QRect outlineRect() const { return m_outlineRect; }
    QRect dragDropRect() const { return m_dragDropRect; }
    // The memory the page's picture takes at the view's zoom and the screen's pixel ratio.
    qint64 pictureBytes() const;
    // How often the page was rendered, so that callers can tell a no-op from a redraw.
    int renderCount() const { return m_nRenders; }

public slots:
    // Zoom or paper changed: drops the hover outline and follows the new size.
    void pixelSizeChanged();
    void setOutlineRect(const QRect& rect, bool refresh = true);
    void setDragDropIndicator(const QRect& rect, int dropQuestionNumber, int dragQuestionNumber);
    void clearOutlineRect(bool refresh = true);
    void clearDragDropIndicatorRect(bool refresh = true);
    // Renders into the pixmap now; the caller repaints.
    void renderPage();
    // Renders into the pixmap ahead of the scroll, while the window is idle: the picture
    // is the first the budget takes back, until the page is shown.
    void renderAhead();
    // What the page shows has changed: its picture is stale and it repaints, rendering then
    // only if it is on screen.
    void redraw();
    void onDevicePixelRatioChanged(double ratio);
    void onPaletteChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double zoomScale() const;
    QSize pictureSize() const;
    // Named apart from QWidget::render, which callers use to paint the page elsewhere.
    void renderPicture(bool ahead);
    void renderAndRepaint();
    void drawPunchHoles(MDrawContext& ctx, int rings) const;
    void drawDragDropIndicator(MDrawContext& ctx) const;

    int m_nPage;
    MDocument* m_pDoc;          // not owned
    MScreenAssignment* m_pView; // the parent
    QRect m_outlineRect { 0, 0, 0, 0 };
    QRect m_dragDropRect { 0, 0, 0, 0 };
    double m_dPixelRatio;
    int m_nDragQuestionNumber = 0;
    int m_nDropQuestionNumber = 0;
    QPixmap m_pagePixmap { 1, 1 };
    std::unique_ptr<MDrawContext> m_measureContext; // for the coordinate conversions only
    MSystemWatcher* m_watcher;                      // child of this page
    std::int64_t m_pageSettingsId = 0;
    std::int64_t m_zoomId = 0;
    int m_nRenders = 0;
    bool m_bRendered = false; // the pixmap holds a rendering
    bool m_bStale = false;    // ... of what the page showed before a change
};
