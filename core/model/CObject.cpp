/*
 * Registers each class record by name as it is constructed, makes objects through a record's
 * factory, and turns an object into bytes by running its virtual Serialize over an in-memory
 * archive.
 */
#include "core/model/CObject.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/RuntimeClassRegistry.h"
#include <QtCore/QByteArray>

CRuntimeClass::CRuntimeClass(const char* name, const char* baseName, Factory factory, int schema)
    : m_name(name ? name : "")
    , m_baseName(baseName ? baseName : "")
    , m_schema(schema)
    , m_factory(factory)
{
    registerRuntimeClass(CString(m_name), this);
}

CRuntimeClass::~CRuntimeClass() = default;

CString CRuntimeClass::GetClassName() const { return CString(m_name); }
CString CRuntimeClass::GetBaseClassName() const { return CString(m_baseName); }
CObject* CRuntimeClass::CreateObject() const { return m_factory ? m_factory() : nullptr; }

void CObject::Serialize(CArchive&) {}

CRuntimeClass CObject::classCObject("CObject", nullptr, nullptr, -1);

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

QByteArray CObject::ToByteArray(bool compress, int level)
{
    // The inner scope destroys the archive, which works on a pointer to bytes, before bytes is
    // compressed or returned.
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        Serialize(ar);
        ar.Close();
    }
    return compress ? qCompress(bytes, level) : bytes;
}
