#pragma once

#include <QtGui/QRgb>
#include <QtWidgets/QWidget>
#include <memory>

class MMathList;

// Paints one math list on a solid background, placed by an alignment with a padding and a
// zoom: the live preview of text that is being typed. No frame, no mouse, no export.
class MMathListWidget : public QWidget
{
    Q_OBJECT
public:
    // Placement bits (the widget's own values, not Qt's): later tests win, so centring wins
    // over right and right over left, bottom over top.
    enum Alignment : int
    {
        AlignLeft = 1,
        AlignRight = 2,
        AlignHCenter = 4,
        AlignTop = 8,
        AlignBottom = 32,
        AlignVCenter = 64
    };

    explicit MMathListWidget(QWidget* parent = nullptr);
    ~MMathListWidget() override;

    QSize sizeHint() const override;

    const MMathList& list() const { return *m_list; }
    QRgb backgroundColor() const { return m_nBackgroundColor; }
    int padding() const { return m_nPadding; }
    int alignment() const { return m_nAlignment; }
    int zoom() const { return m_nZoom; }

public slots:
    // Keeps a deep copy.
    void setList(const MMathList& list);
    void setAlignment(int laAlignment);
    void setZoom(int zoom);
    void setPadding(int padding);
    // The alpha is ignored: the background is always opaque.
    void setBackgroundColor(QRgb color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_nBackgroundColor = 0xFFFFFFFF;
    int m_nPadding = 4;
    int m_nAlignment = AlignLeft | AlignTop;
    int m_nZoom = 100;
    std::unique_ptr<MMathList> m_list; // owned copy, never null
};
