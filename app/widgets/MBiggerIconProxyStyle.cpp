/*
 * Answers the small-icon metric with a fixed size and renews the base style when the colour scheme
 * really changes.
 */
#include "app/widgets/MBiggerIconProxyStyle.h"

MBiggerIconProxyStyle theBiggerIconStyle(40);

MBiggerIconProxyStyle::MBiggerIconProxyStyle(int iconSize) : QProxyStyle(static_cast<QStyle*>(nullptr)), m_iconSize(iconSize) {}

int MBiggerIconProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == QStyle::PM_SmallIconSize)
        return m_iconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void MBiggerIconProxyStyle::trackColorScheme(QObject* owner)
{
    if (m_trackingOwner)
        return;
    ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance();
    if (!notifier)
        return;
    // Serves only as the mark that tracking has begun; the connection lives as long as this style,
    // not the owner. Without a notifier it stays unset, so a later call can try again.
    m_trackingOwner = owner;
    m_lastScheme = notifier->colorScheme();
    connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, [this](ZQt::ColorScheme scheme) {
        if (scheme == m_lastScheme)
            return;
        m_lastScheme = scheme;
        setBaseStyle(nullptr);
    });
}
