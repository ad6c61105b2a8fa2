#pragma once

#include <QtCore/QObject>

class QPalette;

// Qt 6.4 reports no colour scheme; this layer decides it from the application palette.
namespace ZQt {

// Qt's own values: 0 undetermined (the system decides), 1 light, 2 dark.
enum class ColorScheme : int
{
    Unknown = 0,
    Light = 1,
    Dark = 2
};

// Dark when the palette's window colour is dark.
ColorScheme colorSchemeOf(const QPalette& palette);

// The one application-wide watcher: it follows the application palette and announces a
// change between light and dark. Tests change the scheme by setting a palette.
class ColorSchemeNotifier : public QObject
{
    Q_OBJECT
public:
    // Created on first use, as a child of the application object; null without one.
    static ColorSchemeNotifier* instance();

    ColorScheme colorScheme() const { return m_scheme; }

signals:
    void colorSchemeChanged(ZQt::ColorScheme scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ColorSchemeNotifier(QObject* application);
    void update();

    ColorScheme m_scheme = ColorScheme::Light;
};

} // namespace ZQt
