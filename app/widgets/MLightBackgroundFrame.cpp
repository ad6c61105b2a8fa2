/*
 * Picks the frame's background brush from its mode and the colour scheme. The constructor,
 * setLightMode and the watcher's palette signal all end in one update, which compares the two
 * flags it derives with those last applied and returns early when neither changed.
 */
#include "app/widgets/MLightBackgroundFrame.h"

#include "app/services/MSystemWatcher.h"
#include "core/util/MGlobalObject.h"

#include <QtWidgets/QApplication>

MLightBackgroundFrame::MLightBackgroundFrame(QWidget* parent, int mode)
    : QFrame(parent)
    , m_mode(mode)
    , m_watcher(new MSystemWatcher(this, this))
{
    if (theGlobalObject.isWindows11Style())
        m_role = QPalette::Base;
    setAutoFillBackground(true);
    // Forced, so that the first palette is set whatever values the cached flags start with.
    updateForLightDarkMode(true);
    connect(m_watcher, &MSystemWatcher::paletteChanged, this,
        static_cast<void (MLightBackgroundFrame::*)()>(&MLightBackgroundFrame::updateForLightDarkMode));
}

MLightBackgroundFrame::~MLightBackgroundFrame() = default;

void MLightBackgroundFrame::setLightMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updateForLightDarkMode(false);
}

void MLightBackgroundFrame::updateForLightDarkMode(bool force)
{
    const bool dark = theGlobalObject.isDarkScheme();
    const bool light = m_mode == 1 || (m_mode == 0 && !dark);
    if (!force && light == m_lastLight && dark == m_lastDark)
        return;
    m_lastDark = dark;
    m_lastLight = light;
    // Setting the palette raises another palette change, which stops above: nothing changed.
    if (!dark || light) {
        QPalette p = palette();
        // In the dark scheme a light frame gets 240 grey; in the light scheme the brush is pure
        // white.
        p.setBrush(QPalette::All, m_role, QBrush(dark ? QColor(240, 240, 240) : QColor(255, 255, 255)));
        setPalette(p);
    } else {
        setPalette(QApplication::palette(this));
    }
}
