#pragma once

class QLabel;
class QWidget;

// Lets an open window follow a change between the light and the dark scheme: rich-text
// labels keep the link colour they were laid out with until their text is set again.

// Connects the widget to scheme changes (and, on the "windows11" style, palette changes);
// the connections end with the widget.
void watchColorScheme(QWidget* widget);
// Sets the label's own text again, so rich text is laid out with the current palette.
void refreshLabelText(QLabel* label);
// Does that for every label below the widget whose text holds a link.
void refreshLinkLabels(QWidget* widget);
