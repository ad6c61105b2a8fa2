#pragma once

#include "core/model/CObject.h"

#include <memory>
#include <vector>

class MMathObject;

// A small set of math values in insertion order: no two elements are equal as math objects
// (same kind, equal payloads). The set owns copies of what it is given. It stores nothing of
// its contents: a stored set loads empty.
class MMathSet : public CObject
{
    ZV_DECLARE_SERIAL(MMathSet)

public:
    MMathSet();
    // The intersection, in the order of the smaller set (the first one on a tie).
    MMathSet(const MMathSet& first, const MMathSet& second);
    MMathSet(const MMathSet&) = delete;
    MMathSet& operator=(const MMathSet&) = delete;
    ~MMathSet() override;

    // A copy is appended unless an equal element is present; true when appended.
    bool add(const MMathObject& value);
    // Deletes the first equal element; true when there was one.
    bool remove(const MMathObject& value);
    // Appends copies of the other set's elements that are not present, in its order.
    MMathSet& unionWith(const MMathSet& other);
    MMathSet& subtract(const MMathSet& other);
    int count() const { return int(m_elements.size()); }
    // Null outside 0..count-1; the set keeps ownership.
    MMathObject* at(int index) const;
    void clear();
    bool contains(const MMathObject& value) const;

private:
    std::vector<std::unique_ptr<MMathObject>> m_elements;
};
