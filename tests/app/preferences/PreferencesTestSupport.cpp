/*
 * Empties a line edit and retypes it by key events, since setText() emits no textEdited.
 */
#include "tests/app/preferences/PreferencesTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

void prefstest::typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}
