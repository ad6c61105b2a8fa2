#pragma once

#include "app/forms/ZvFormDecl.h"
#include "document/MOptionTable.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <array>

// What the dialogs of the topics with fraction side lengths share: their seven fields in one
// stored order (the size position, Provide, Fractions, which sides are whole, the kind of
// area, Show work, Complexity), the controls of their "Options" and "Complexity" groups and
// the form of their presets. The topics differ only in the sides group (length and width,
// base and height), so each names its own member and controls for it. A Fields struct has
// the members numRange, provide, fractions, area, showWork and complexity besides its sides
// member.

// The table rows in stored order. The size slider runs 0..6 (largest denominator 3..9), the
// sides 0 both whole, 1 one whole and one fraction, 2 both fractions; area 0 whole, 1 not
// whole.
template <class Fields>
QList<MOptionField<Fields>> fractionSideOptionRows(qint32 Fields::*sides, const char* sidesRadio, qint32 sidesDefault)
{
    return {
        { "numRange", &Fields::numRange, 1, 0, 6 },
        { "radioButtonProvideDiagram", &Fields::provide, 0, 0, 1 },
        { "radioButtonFractionsMixed", &Fields::fractions, 0, 0, 1 },
        { sidesRadio, sides, sidesDefault, 0, 2 },
        { "radioButtonAreaInteger", &Fields::area, 1, 0, 1 },
        boolOption("checkBoxShowWork", &Fields::showWork, false),
        { "radioButtonFindArea", &Fields::complexity, 0, 0, 1 },
    };
}

// A preset: the second size, a diagram, and the given sides, area and complexity; the
// Fractions and Show work settings stay as the teacher left them.
template <class Fields>
void fractionSidePreset(Fields& f, qint32 Fields::*sides, qint32 sidesValue, qint32 area, qint32 complexity)
{
    f.numRange = 1;
    f.provide = 0;
    f.*sides = sidesValue;
    f.area = area;
    f.complexity = complexity;
}

// The controls of the sides group, in the order of the field's values.
struct FractionSideSidesGroup
{
    QString title;                  // "Length and width"
    std::array<QString, 3> radios;  // object names: both whole, one fraction, both fractions
};

// The "Options" group's controls: the size row ("Size of numbers:" under sizeLabelName, the
// largest denominator in "rangeLabel", the slider "numRange"), the Provide and Fractions
// groups side by side, the sides group beside the Area group, and "Show work". Texts are
// translated in the dialog's context.
QList<ZvNodeDecl> fractionSideOptionControls(const char* context, const QString& sizeLabelName,
    const FractionSideSidesGroup& sides);
// The "Complexity" group: "Find the area" and the missing-measure radio of that text.
ZvNodeDecl fractionSideComplexityGroup(const char* context, const QString& findMeasureText);
