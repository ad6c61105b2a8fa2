#pragma once

class MDocument;
class MGenerator;
class QPoint;
class QString;
class QWidget;

namespace zvtest {

class TallyGenerator;

// Default preferences, this build's edition, an empty unmodified assignment and a log in
// the test's folder; and the same undone when the test ends.
void freshWindowState();
void endWindowState();

// The assignment the window shows.
MDocument& doc();

// Appends a tally set of count questions drawn from the seed, with both numbers from low to
// high, and announces the change, as adding a set from the topic list does. The set may be
// given (of a kind of the test's own); the document owns it from here.
MGenerator* addTallySet(int count, int seed, int low = 1, int high = 99, TallyGenerator* set = nullptr);

// Saves beside the test program the box the message seam shows by default, built with what a
// test's seam recorded, so that a reader can look at it.
bool saveMessageBoxPicture(int icon, const QString& title, const QString& text, const QString& name);

// Puts the pointer (with no button held) over the point of the widget as a window system
// does on a screen of any scale: the cursor stands there, for code that asks where it is, and
// the widget's window gets the move in its own logical pixels. QTest::mouseMove on a widget
// moves the offscreen platform's cursor, whose move event takes the device pixels it was
// given for logical ones, so on a scaled screen it lands elsewhere or outside every window.
void movePointer(QWidget* widget, const QPoint& at);

// The second press of a double click as a window system delivers it: a double-click event,
// then the button's release. QTest::mouseDClick on a widget sends the first alone and leaves
// the button held in QTest's own state, so every later test's pointer moves as a drag.
void secondClickOfDoubleClick(QWidget* widget, const QPoint& at);

} // namespace zvtest
