/*
 * Keeps copies of math values in a vector and finds them by comparing values one after another.
 * Each element enters through add, which turns duplicates away, so union and intersection can pass
 * values on without looking for repeats themselves. Subtraction goes through remove, which may
 * stop at the first match because there is at most one.
 */
#include "graphs/MMathSet.h"

#include "math/objects/MMathObject.h"

#include <algorithm>

ZV_IMPLEMENT_SERIAL(MMathSet, "CObject", 1)

MMathSet::MMathSet() = default;

MMathSet::MMathSet(const MMathSet& first, const MMathSet& second)
{
    const MMathSet& smaller = second.count() < first.count() ? second : first;
    const MMathSet& other = &smaller == &first ? second : first;
    for (const auto& element : smaller.m_elements)
        if (other.contains(*element))
            add(*element);
}

MMathSet::~MMathSet() = default;

bool MMathSet::contains(const MMathObject& value) const
{
    return std::any_of(m_elements.begin(), m_elements.end(), [&](const auto& e) { return *e == value; });
}

bool MMathSet::add(const MMathObject& value)
{
    if (contains(value))
        return false;
    m_elements.push_back(std::make_unique<MMathObject>(value));
    return true;
}

bool MMathSet::remove(const MMathObject& value)
{
    const auto found = std::find_if(m_elements.begin(), m_elements.end(), [&](const auto& e) { return *e == value; });
    if (found == m_elements.end())
        return false;
    m_elements.erase(found);
    return true;
}

MMathSet& MMathSet::unionWith(const MMathSet& other)
{
    if (&other == this)
        return *this;
    for (const auto& element : other.m_elements)
        add(*element);
    return *this;
}

MMathSet& MMathSet::subtract(const MMathSet& other)
{
    // Subtracting a set from itself would erase from the vector while the loop below walks it, so
    // that case empties the set directly.
    if (&other == this) {
        clear();
        return *this;
    }
    for (const auto& element : other.m_elements)
        remove(*element);
    return *this;
}

MMathObject* MMathSet::at(int index) const
{
    return index >= 0 && index < count() ? m_elements[size_t(index)].get() : nullptr;
}

void MMathSet::clear()
{
    m_elements.clear();
}
