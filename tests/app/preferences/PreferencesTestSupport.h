#pragma once

#include <QtCore/QString>
#include <gtest/gtest.h>
#include <QtWidgets/QWidget>

class QLineEdit;

namespace prefstest {

// The child of that object name and class; fails the test when it is missing.
template <class T> T* child(QWidget* page, const char* name)
{
    T* found = page->findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no widget " << name;
    return found;
}

// Replaces what is in the line edit as the user would (textEdited follows every key).
void typeInto(QLineEdit* edit, const QString& text);

} // namespace prefstest
