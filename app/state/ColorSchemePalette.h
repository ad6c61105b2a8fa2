#pragma once

#include "core/util/ZQtColorScheme.h"

class QPalette;

namespace ZQt {

// Qt 6.4 cannot set the colour scheme; this sets the palette that gives it: the light or
// the dark Fusion palette, or the style's own palette when the system decides. The
// application-wide notifier then announces the change.
void setColorScheme(ColorScheme scheme);

QPalette darkFusionPalette();

} // namespace ZQt
