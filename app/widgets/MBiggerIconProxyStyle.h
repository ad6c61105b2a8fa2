#pragma once

#include "core/util/ZQtColorScheme.h"

#include <QtWidgets/QProxyStyle>

// A proxy over the application's default style that reports one size for small icons, so
// that menus given this style draw their icons larger. Every other answer is the base
// style's.
class MBiggerIconProxyStyle : public QProxyStyle
{
public:
    explicit MBiggerIconProxyStyle(int iconSize);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;

    // From the first call on, a change between the light and the dark scheme drops the base
    // style, so that the proxy makes a fresh one that draws in the new scheme. Later calls
    // do nothing.
    void trackColorScheme(QObject* owner);

private:
    int m_iconSize;
    ZQt::ColorScheme m_lastScheme = ZQt::ColorScheme::Unknown;
    QObject* m_trackingOwner = nullptr; // not owned; set once tracking is connected
};

// The program's one instance (icon size 40), alive from static initialisation to exit.
extern MBiggerIconProxyStyle theBiggerIconStyle;
