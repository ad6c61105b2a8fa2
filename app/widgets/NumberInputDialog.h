#pragma once

#include <QtCore/QString>
#include <QtCore/Qt>

class QWidget;

// Asks for a whole number from minimum to maximum, offering value, in the standard input
// dialog run through the dialog seam. The field keeps every digit typed and OK takes only a
// number in the range: a spin box would cut "1000" to "100" for a range ending at 999 and
// Enter would take that. True when accepted, value then holding the answer.
bool askNumberInRange(QWidget* parent, const QString& title, const QString& label, int& value, int minimum,
    int maximum, Qt::WindowFlags flags = {});
