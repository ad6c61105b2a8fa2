#include "core/util/MGlobalObject.h"

#include "core/model/RuntimeClassRegistry.h"
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

MGlobalObject theGlobalObject;

MGlobalObject::MGlobalObject()
    : log(CString(), MLogFile::Information, 1)
{
}

MGlobalObject::~MGlobalObject() { freeRuntimeClassRegistry(); }

bool MGlobalObject::isDarkScheme() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
