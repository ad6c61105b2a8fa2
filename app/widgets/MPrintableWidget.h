#pragma once

#include "app/widgets/MLightBackgroundFrame.h"
#include "core/drawing/MIntRect.h"
#include "graphs/MMathList.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/tree/MExpression.h"

#include <memory>

class MDrawContext;
class MGeometryElement;
class MPrintable;

// The general viewer of one printable item: drawn centred at a zoom, with its layout box and
// a debug grid on request; the owner decides whether the mouse may drag, zoom or toggle the
// box. Copies the item to the clipboard and saves it as SVG.
class MPrintableWidget : public MLightBackgroundFrame
{
    Q_OBJECT
public:
    explicit MPrintableWidget(QWidget* parent = nullptr);
    ~MPrintableWidget() override;

    QSize sizeHint() const override;
    // Lays the shown item out centred in the target (the painter's device, else the widget)
    // and draws it; gives its device size, and its layout box as text when asked.
    QSize drawPrintable(MDrawContext& context, bool applyOffset, QString* boxText = nullptr);

    // Pixels added on every side for the size hint.
    void setMargin(int margin);
    int zoom() const { return m_nZoom; }
    MIntPoint dragOffset() const { return m_offset; }
    bool drawsBoundingBox() const { return m_bDrawBoundingBox; }
    bool drawsGrid() const { return m_bDrawGrid; }
    const MPrintable* shownPrintable() const { return m_pPrintable; }

signals:
    void sizeChanged(QString str);
    void zoomChanged(int zoom);
    void drawBoundingBoxChanged(bool draw);
    void drawGridChanged(bool draw);

public slots:
    void setNumber(const MNumber& num);
    void setTerm(const MTerm& term);
    void setZoom(int zoom);
    void setZoom() { setZoom(100); }
    void setDrawBoundingBox(bool bDraw);
    void setDrawBoundingBox() { setDrawBoundingBox(true); }
    void setDrawGrid(bool bDraw);
    void setDrawGrid() { setDrawGrid(true); }
    void setMathList(const MMathList& list);
    // Takes ownership of the element.
    void setGeometryElement(MGeometryElement* pElement);
    // Shows the printable without owning it: the caller keeps it alive while it is shown.
    void setObject(MPrintable* pPrintable);
    bool isUserDragEnabled() const { return m_bUserDrag; }
    bool isUserDragZoom() const { return m_bUserZoom; }
    bool isUserBoundingBox() const { return m_bUserBoundingBox; }
    void enableUserDrag(bool b) { m_bUserDrag = b; }
    void enableUserDrag() { enableUserDrag(true); }
    void enableUserZoom(bool b) { m_bUserZoom = b; }
    void enableUserZoom() { enableUserZoom(true); }
    void enableUserBoundingBox(bool b) { m_bUserBoundingBox = b; }
    void enableUserBoundingBox() { enableUserBoundingBox(true); }
    void copyToClipboard();
    void saveSVG();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void show(MPrintable* printable);
    void measure();
    void dragTo(const QPointF& position);

    MPrintable* m_pPrintable; // the item shown; owned only when it is one of the members below
    int m_nDpi = 96;
    MNumber m_number;
    MTerm m_term;
    MExpression m_termView; // the term as a printable leaf
    std::unique_ptr<MGeometryElement> m_pElement;
    MMathList m_list;
    bool m_bUserDrag = false;
    bool m_bUserZoom = false;
    bool m_bUserBoundingBox = false;
    QSize m_size { 50, 50 };
    int m_nMargin = 50;
    MIntPoint m_offset;
    int m_nZoom = 100;
    bool m_bDrawBoundingBox = false;
    bool m_bDrawGrid = false;
    MIntPoint m_pressPos;
    MIntPoint m_offsetAtPress;
    bool m_bDragging = false;
};
