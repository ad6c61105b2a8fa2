#include "app/state/ColorSchemePalette.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <memory>

namespace ZQt {

QPalette darkFusionPalette()
{
    QPalette p;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor disabledText(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(190, 140, 255));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    return p;
}

namespace {

// Fusion outlines a check box or a radio button in a shade darker than the window colour. On
// the dark window that outline is as dark as the box's own fill, and an unchecked box cannot
// be seen; these buttons get a light window colour, which nothing else of theirs paints.
QPalette withVisibleIndicators(QPalette palette)
{
    const QColor indicatorWindow(200, 200, 200);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Window, indicatorWindow);
    return palette;
}

} // namespace

void setColorScheme(ColorScheme scheme)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Created before the palette changes, so that it sees the change.
    ColorSchemeNotifier::instance();
    QPalette palette;
    if (scheme == ColorScheme::Dark) {
        palette = darkFusionPalette();
    } else if (scheme == ColorScheme::Light) {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        palette = fusion ? fusion->standardPalette() : QApplication::style()->standardPalette();
    } else {
        palette = QApplication::style()->standardPalette();
    }
    // Setting the application's palette drops every class palette, so the buttons' own
    // palette follows it.
    QApplication::setPalette(palette);
    if (scheme == ColorScheme::Dark) {
        const QPalette buttons = withVisibleIndicators(palette);
        QApplication::setPalette(buttons, "QCheckBox");
        QApplication::setPalette(buttons, "QRadioButton");
    }
}

} // namespace ZQt
