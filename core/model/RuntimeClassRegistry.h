#pragma once

#include <QtCore/QList>

class CRuntimeClass;
class CString;

// The program-wide map from class name to record. Filled during static
// initialisation on the main thread and only read afterwards, so look-ups take no lock.
void registerRuntimeClass(const CString& name, const CRuntimeClass* record);
// The record registered under exactly that name (byte comparison), or null.
const CRuntimeClass* findRuntimeClass(const CString& name);
// Frees the map at shutdown; later look-ups give null.
void freeRuntimeClassRegistry();
// Every registered class name, for tests and diagnostics.
QList<CString> registeredClassNames();
// Whether the map has been created; look-ups must never create it.
bool runtimeClassRegistryExists();
