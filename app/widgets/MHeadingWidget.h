#pragma once

#include <QtWidgets/QFrame>

class MHeading;

// The preview of an assignment heading: a strip of paper as wide as the current document's
// page over a grey gradient, with the heading drawn where it stands on the first page.
class MHeadingWidget : public QFrame
{
    Q_OBJECT
public:
    explicit MHeadingWidget(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    MHeading* heading() const { return m_pHeading; }

public slots:
    // Not owned; null paints only the paper.
    void setHeading(MHeading* pHeading);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MHeading* m_pHeading = nullptr;
};
