#include "core/model/RuntimeClassRegistry.h"

#include "core/model/CObject.h"
#include "core/model/CString.h"
#include <QtCore/QHash>

namespace {
// A plain pointer, not a map object: static initialisers of other units may register
// before this unit's own statics would have been constructed.
QHash<CString, const CRuntimeClass*>* g_registry = nullptr;
} // namespace

void registerRuntimeClass(const CString& name, const CRuntimeClass* record)
{
    if (!g_registry)
        g_registry = new QHash<CString, const CRuntimeClass*>;
    g_registry->insert(name, record);
}

const CRuntimeClass* findRuntimeClass(const CString& name)
{
    if (!g_registry)
        return nullptr;
    return g_registry->value(name, nullptr);
}

void freeRuntimeClassRegistry()
{
    delete g_registry;
    g_registry = nullptr;
}

QList<CString> registeredClassNames()
{
    return g_registry ? g_registry->keys() : QList<CString>();
}

bool runtimeClassRegistryExists() { return g_registry != nullptr; }
