#pragma once

#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace classroomtest {

// Pictures a person looks at: beside the test program and, when it exists, in the shared
// shots folder.
inline void saveShot(QWidget& widget, const QString& name)
{
    QApplication::processEvents();
    const QImage shot = widget.grab().toImage();
    EXPECT_TRUE(zvtest::saveSheet(shot, name));
    if (QDir(QStringLiteral("/work/shots/classroom")).exists())
        shot.save(QStringLiteral("/work/shots/classroom/") + name);
}

} // namespace classroomtest
