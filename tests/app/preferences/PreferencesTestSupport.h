#pragma once

#include "tests/support/NamedWidget.h"
#include <QtCore/QString>
#include <gtest/gtest.h>
#include <QtWidgets/QWidget>

class QLineEdit;

namespace prefstest {

// Replaces what is in the line edit as the user would (textEdited follows every key).
void typeInto(QLineEdit* edit, const QString& text);

} // namespace prefstest
