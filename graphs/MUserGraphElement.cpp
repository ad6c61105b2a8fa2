/*
 * Keeps the typed lines of a graph and moves them between the editor, an archive and a plane. A
 * line holds its text settings together with a guarded pointer to whatever its last plotting drew.
 * The list owns its lines through unique pointers, copies them deeply and stores them one after
 * another behind a count. Plotting hands the lines to the plane in order, and loading a line drops
 * its message and its drawn element.
 */
#include "graphs/MUserGraphElement.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "figures/MGeometryElement.h"
#include "graphs/MGeometryGraph.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kUserElementSchema = 1;
constexpr qint32 kUserElementListSchema = 1;
// Schema, an empty command, colour, thickness and an empty name.
constexpr qint64 kMinStoredUserElementBytes = 4 + 1 + 4 + 8 + 1;

} // namespace

// ---------------------------------------------------------------- one line

MUserGraphElement::MUserGraphElement() = default;

MUserGraphElement::MUserGraphElement(const MUserGraphElement& other) = default;

MUserGraphElement& MUserGraphElement::operator=(const MUserGraphElement& other) = default;

MUserGraphElement::~MUserGraphElement() = default;

MGeometryElement* MUserGraphElement::element() const
{
    // The pointer itself is not touched to find out whether it still holds: the expired watch
    // alone says that the element is gone.
    return m_elementAlive.expired() ? nullptr : m_element;
}

void MUserGraphElement::setElement(MGeometryElement* drawn)
{
    m_element = drawn;
    // Pointer and watch change together. A null element gets an empty watch, which counts as
    // expired.
    m_elementAlive = drawn ? drawn->lifeWatch() : std::weak_ptr<const void>();
}

double MUserGraphElement::boundedThickness(double value)
{
    // Tested ahead of the clamp because std::clamp lets a NaN through. Infinity also becomes 1
    // rather than 20, while 35 becomes 20 and -2 becomes 0.
    if (!std::isfinite(value))
        return 1.0;
    return std::clamp(value, 0.0, kMaxThickness);
}

void MUserGraphElement::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kUserElementSchema;
        ar << command;
        ar << color;
        ar << thickness;
        ar << name;
        return;
    }
    readSchema(ar, kUserElementSchema);
    // A line takes at least 18 bytes and the schema has used 4, so 14 must remain here. The
    // command varies in length, so the 13 bytes needed after it are checked afresh.
    requireArchiveBytes(ar, kMinStoredUserElementBytes - 4);
    ar >> command;
    requireArchiveBytes(ar, 4 + 8 + 1);
    ar >> color;
    ar >> thickness;
    thickness = boundedThickness(thickness);
    requireArchiveBytes(ar, 1);
    ar >> name;
    errorText = CString();
    setElement(nullptr);
}

// ---------------------------------------------------------------- the list

MUserGraphElementList::MUserGraphElementList() = default;

MUserGraphElementList::MUserGraphElementList(const MUserGraphElementList& other)
{
    *this = other;
}

MUserGraphElementList& MUserGraphElementList::operator=(const MUserGraphElementList& other)
{
    // In a self-assignment the clear below would destroy the source before it is copied.
    if (this == &other)
        return *this;
    m_elements.clear();
    m_elements.reserve(other.m_elements.size());
    for (const auto& e : other.m_elements)
        m_elements.push_back(std::make_unique<MUserGraphElement>(*e));
    return *this;
}

MUserGraphElementList::~MUserGraphElementList() = default;

void MUserGraphElementList::append(MUserGraphElement* element)
{
    if (element)
        m_elements.emplace_back(element);
}

MUserGraphElement* MUserGraphElementList::at(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_elements[size_t(index)].get();
}

void MUserGraphElementList::detachAll()
{
    // Released first, since clearing the vector deletes whatever its pointers still hold.
    for (auto& e : m_elements)
        (void)e.release();
    m_elements.clear();
}

void MUserGraphElementList::resize(int n)
{
    // A larger n is cut to the count that loading accepts; a negative one adds nothing.
    n = std::min(n, kMaxElements);
    while (count() < n)
        m_elements.push_back(std::make_unique<MUserGraphElement>());
}

void MUserGraphElementList::setColorAll(int color)
{
    for (auto& e : m_elements)
        e->color = color;
}

void MUserGraphElementList::setCommandAll(const CString& command)
{
    for (auto& e : m_elements)
        e->command = command;
}

void MUserGraphElementList::setThicknessAll(double thickness)
{
    for (auto& e : m_elements)
        e->thickness = thickness;
}

int MUserGraphElementList::plotOn(MGeometryGraph* plane)
{
    if (!plane)
        return 0;
    CString errorText;
    int drawn = 0;
    for (auto& e : m_elements)
        if (plane->plotUserElement(*e, errorText))
            ++drawn;
    return drawn;
}

void MUserGraphElementList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kUserElementListSchema;
        ar << qint32(count());
        for (auto& e : m_elements)
            e->Serialize(ar);
        return;
    }
    readSchema(ar, kUserElementListSchema);
    requireArchiveBytes(ar, 4);
    qint32 n = 0;
    ar >> n;
    // In a buffered archive the count must also fit the bytes left: with 180 remaining, at most 10
    // lines of 18 bytes can follow.
    if (n > kMaxElements || (n > 0 && ar.IsBuffered() && n > ar.BytesRemaining() / kMinStoredUserElementBytes))
        MArchiveCorruptData().raise();
    // Read aside and swap in at the end, so that a record cut short leaves the list as it was.
    std::vector<std::unique_ptr<MUserGraphElement>> loaded;
    for (qint32 i = 0; i < n; ++i) {
        auto e = std::make_unique<MUserGraphElement>();
        e->Serialize(ar);
        loaded.push_back(std::move(e));
    }
    // The previous lines are now in the local vector and are deleted with it on return.
    m_elements.swap(loaded);
}
