/*
 * Keeps one choice's graph as settings and typed lines, stores and loads them, and draws them when
 * the choice's text is combined with its graph. combineWithText plots the lines through
 * UserGraphFigures and stacks the result with the text; the figure is not kept between calls.
 */
#include "custom/MUserChoiceGraph.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "custom/UserGraphFigures.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"

#include <algorithm>
#include <memory>

namespace {

constexpr qint32 kChoiceGraphVersion = 1;
constexpr qint32 kLineColor = 0xAA0000;

} // namespace

MUserChoiceGraph::MUserChoiceGraph()
{
    // Replaces the larger 2880 twips that a new MGraphSettings starts with.
    settings.setPhysicalSize(kStandardSize, kStandardSize);
}

MUserChoiceGraph::MUserChoiceGraph(const MUserChoiceGraph& other)
    : settings(other.settings)
    , below(other.below)
    , elements(other.elements)
{
}

MUserChoiceGraph& MUserChoiceGraph::operator=(const MUserChoiceGraph& other)
{
    if (this != &other) {
        // Controls attached to the target's settings stay attached but are not refreshed.
        settings = other.settings;
        below = other.below;
        elements = other.elements;
    }
    return *this;
}

MUserChoiceGraph::~MUserChoiceGraph() = default;

void MUserChoiceGraph::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kChoiceGraphVersion << below;
        settings.Serialize(ar);
        elements.Serialize(ar);
        return;
    }
    // Read whole before anything is replaced, so that a refused record changes nothing.
    readSchema(ar, kChoiceGraphVersion);
    requireArchiveBytes(ar, 4);
    qint32 readBelow = 0;
    ar >> readBelow;
    MGraphSettings readSettings;
    readSettings.Serialize(ar);
    MUserGraphElementList readElements;
    readElements.Serialize(ar);
    // A stored value other than 0 or 1 is brought to the nearer of the two.
    below = std::clamp<qint32>(readBelow, 0, 1);
    settings = readSettings;
    elements = readElements;
}

MMathList MUserChoiceGraph::combineWithText(const MMathList& text)
{
    // Freed on return; stackedWithText receives it only by reference.
    const std::unique_ptr<MGeometryGraph> figure(UserGraphFigures::plottedGraph(settings, elements));
    return UserGraphFigures::stackedWithText(text, *figure, below != 0);
}

void MUserChoiceGraph::reset()
{
    settings.setPhysicalSize(kStandardSize, kStandardSize);
    settings.setWindow(-8, 8, -8, 8);
    settings.setOptions(1, 1, 0, 1, 0);
    below = 1;
    UserGraphFigures::blankLines(elements, kLineColor);
}
