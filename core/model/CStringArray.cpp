#include "core/model/CStringArray.h"

CStringArray::~CStringArray() = default;

int CStringArray::Add(const CString& s)
{
    list.append(s);
    return static_cast<int>(list.size()) - 1;
}

void CStringArray::RemoveAll()
{
    // QList::clear detaches a shared list to fresh storage of the same capacity and
    // otherwise keeps its own block.
    list.clear();
}
