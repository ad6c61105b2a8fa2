#pragma once

class CArchive;
class CObject;
class CString;
class QByteArray;

// Every stored class has exactly one static record; the record outlives all objects.
class CRuntimeClass
{
public:
    using Factory = CObject* (*)();

    // Registers the record under its name (a later record with the same name replaces it).
    CRuntimeClass(const char* name, const char* baseName, Factory factory, int schema);
    virtual ~CRuntimeClass();
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    virtual CString GetClassName() const;
    virtual CString GetBaseClassName() const;
    // A new object owned by the caller, or null for a class without a factory.
    virtual CObject* CreateObject() const;

    const char* className() const { return m_name; }
    int schema() const { return m_schema; }

    // The class record form of the archive: 16-bit schema, 16-bit name length, name bytes.
    void Store(CArchive& ar) const;
    // The registered record named by the stored record, or null (name too long, short read, unknown).
    static const CRuntimeClass* Load(CArchive& ar, int* schemaOut);

private:
    // Static records are built before main; plain C strings avoid any order dependency
    // on the string class's own statics.
    const char* m_name;
    const char* m_baseName;
    int m_schema;
    Factory m_factory;
};

class CObject
{
public:
    CObject() = default;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void SelfCheck() {}

    static CRuntimeClass classCObject;

    // The bytes the object's own Serialize writes (no class reference in front),
    // optionally through qCompress at the given level.
    QByteArray ToByteArray(bool compress = false, int level = -1);

protected:
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Declares the static record, its accessor and the factory of a stored class.
#define ZV_DECLARE_SERIAL(Class)                                   \
public:                                                            \
    static CRuntimeClass class##Class;                             \
    const CRuntimeClass* GetRuntimeClass() const override;         \
    static CObject* CreateObject();

// Defines them; the record registers the class by name during static initialisation.
#define ZV_IMPLEMENT_SERIAL(Class, BaseName, Schema) ZV_IMPLEMENT_SERIAL_MADE_AS(Class, BaseName, Schema, new Class)

// The same, for a class whose factory makes its objects another way (Made, an expression of
// type Class*): one that is only ever made by name to be read at once can skip the default
// contents its reading replaces.
#define ZV_IMPLEMENT_SERIAL_MADE_AS(Class, BaseName, Schema, Made)                            \
    CObject* Class::CreateObject() { return Made; }                                           \
    CRuntimeClass Class::class##Class(#Class, BaseName, &Class::CreateObject, Schema);        \
    const CRuntimeClass* Class::GetRuntimeClass() const { return &Class::class##Class; }

// Deep copy through an in-memory archive; the caller owns the copy. Null for null.
CObject* cloneObject(const CObject* object);
