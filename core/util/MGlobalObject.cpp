#include "core/util/MGlobalObject.h"

#include "core/model/RuntimeClassRegistry.h"
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

MGlobalObject theGlobalObject;

MGlobalObject::MGlobalObject()
    : log(CString(), MLogFile::Information, 1)
{
    // Start-up loads the stored values; until then (and in programs without start-up)
    // readers see the defaults rather than zeros.
    preferences.setDefaults();
}

MGlobalObject::~MGlobalObject() { freeRuntimeClassRegistry(); }

bool MGlobalObject::isDarkScheme() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return ZQt::colorSchemeOf(QGuiApplication::palette()) == ZQt::ColorScheme::Dark;
}
