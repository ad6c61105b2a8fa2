#pragma once

#include "core/model/CString.h"

#include <memory>
#include <vector>

class CArchive;
class MGeometryElement;
class MGeometryGraph;

// One line a teacher typed into a custom question's graph editor: a command of the graph
// command language with its colour (0xBBGGRR), thickness factor and name, and the outcome
// of its last plotting. Stored in place inside its list (no class record).
class MUserGraphElement
{
public:
    MUserGraphElement();
    // Copies every field, the message and the watch on what was drawn included.
    MUserGraphElement(const MUserGraphElement& other);
    MUserGraphElement& operator=(const MUserGraphElement& other);
    virtual ~MUserGraphElement();

    virtual void Serialize(CArchive& ar);

    // What the last plotting added to a plane, owned by that plane; null once it has been
    // destroyed (the plane cleared or destroyed), so a copy made before is just as safe.
    MGeometryElement* element() const;
    void setElement(MGeometryElement* drawn);

    // Thickness factors a line may have: a value that is no number becomes 1, others are
    // kept within 0..kMaxThickness. Applied on loading and on plotting.
    static double boundedThickness(double thickness);
    static constexpr double kMaxThickness = 20.0;

    CString command;
    qint32 color = 0xAA0000;
    double thickness = 1.0;
    CString name;
    // The message of the last plotting, empty when it drew or drew nothing; not stored.
    CString errorText;

private:
    // Not owned: the plane owns what was drawn. Used only while `m_elementAlive` holds.
    MGeometryElement* m_element = nullptr;
    std::weak_ptr<const void> m_elementAlive;
};

// The typed lines of one graph, in display order. The list owns its elements: it deletes
// them when destroyed, assigned over or loaded into, and hands them back only by detachAll.
class MUserGraphElementList
{
public:
    MUserGraphElementList();
    // Deep copies.
    MUserGraphElementList(const MUserGraphElementList& other);
    MUserGraphElementList& operator=(const MUserGraphElementList& other);
    virtual ~MUserGraphElementList();

    virtual void Serialize(CArchive& ar);

    int count() const { return int(m_elements.size()); }
    // Takes ownership; a null element is not added.
    void append(MUserGraphElement* element);
    // Null outside 0 <= index < count.
    MUserGraphElement* at(int index) const;
    // Empties the list without deleting: the caller has taken the elements over.
    void detachAll();
    // Appends default elements up to n (at most kMaxElements); never removes any.
    void resize(int n);
    void setColorAll(int color);
    void setCommandAll(const CString& command);
    void setThicknessAll(double thickness);

    // Plots every line in order through MGeometryGraph::plotUserElement, leaving each line's
    // message and drawn element in it; the number of lines that reported an element. The
    // plane is not cleared first.
    int plotOn(MGeometryGraph* plane);

    // More lines than any editor shows; a stored count above it is refused as corrupt.
    static constexpr int kMaxElements = 4096;

private:
    std::vector<std::unique_ptr<MUserGraphElement>> m_elements;
};
