#pragma once

#include "core/model/CObject.h"
#include "core/model/CString.h"

#include <QtCore/QList>

// An indexed array of strings for the text utilities; never stored in an archive.
// Copies share the list's storage until one of them changes it.
class CStringArray : public CObject
{
public:
    CStringArray() = default;
    CStringArray(const CStringArray&) = default;
    CStringArray& operator=(const CStringArray&) = default;
    ~CStringArray() override;

    // The index of the new copy.
    int Add(const CString& s);
    // A copy that shares the storage is left untouched: this array moves to new empty
    // storage of the same capacity.
    void RemoveAll();

    int GetSize() const { return static_cast<int>(list.size()); }
    const CString& GetAt(int i) const { return list.at(i); }
    const CString& operator[](int i) const { return list.at(i); }
    CString& operator[](int i) { return list[i]; }

    QList<CString> list;
};
