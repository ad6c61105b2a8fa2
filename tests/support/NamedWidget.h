#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <gtest/gtest.h>

namespace zvtest {

// The control of that object name and class below the parent; a missing one fails the test.
template <class W> W* widget(const QObject* parent, const char* name)
{
    auto* w = parent->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

} // namespace zvtest
