#pragma once

#include "app/forms/ZvFormDecl.h"
#include "document/MOptionTable.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <utility>

// What the dialogs of the topics with fraction side lengths share: their seven fields in one
// stored order (the size position, Provide, Fractions, which sides are whole, whether the
// area or volume is whole, Show work, Complexity), the controls of their "Options" and
// "Complexity" groups and the form of their presets. The topics differ in the sides group
// (length and width, base and height, the three edges of a prism) and in the measure (area,
// volume), so each names its own members and controls for them. A Fields struct has the
// members numRange, provide, fractions, showWork and complexity besides those two (the area
// topics name theirs area).

// The table rows in stored order. The size slider runs 0..6 (largest denominator 3..9), the
// sides from 0 (all whole) to sidesMaximum (all fractions); the measure (area, volume) 0 whole,
// 1 not whole. wholeRadio and complexityRadio name the first buttons of the measure's group
// and of the complexity group.
template <class Fields>
QList<MOptionField<Fields>> fractionSideOptionRows(qint32 Fields::*sides, const char* sidesRadio, qint32 sidesDefault,
    qint32 sidesMaximum, qint32 Fields::*whole, const char* wholeRadio, const char* complexityRadio)
{
    return {
        { "numRange", &Fields::numRange, 1, 0, 6 },
        { "radioButtonProvideDiagram", &Fields::provide, 0, 0, 1 },
        { "radioButtonFractionsMixed", &Fields::fractions, 0, 0, 1 },
        { sidesRadio, sides, sidesDefault, 0, sidesMaximum },
        { wholeRadio, whole, 1, 0, 1 },
        boolOption("checkBoxShowWork", &Fields::showWork, false),
        { complexityRadio, &Fields::complexity, 0, 0, 1 },
    };
}

// The rows of the area topics: two sides (0 both whole, 1 one whole and one fraction, 2 both
// fractions) and the member area.
template <class Fields>
QList<MOptionField<Fields>> fractionSideOptionRows(qint32 Fields::*sides, const char* sidesRadio, qint32 sidesDefault)
{
    return fractionSideOptionRows<Fields>(
        sides, sidesRadio, sidesDefault, 2, &Fields::area, "radioButtonAreaInteger", "radioButtonFindArea");
}

// A preset: the second size, a diagram, and the given sides, measure kind (whole member)
// and complexity; the Fractions and Show work settings stay as the teacher left them.
template <class Fields>
void fractionSidePreset(
    Fields& f, qint32 Fields::*sides, qint32 sidesValue, qint32 Fields::*whole, qint32 wholeValue, qint32 complexity)
{
    f.numRange = 1;
    f.provide = 0;
    f.*sides = sidesValue;
    f.*whole = wholeValue;
    f.complexity = complexity;
}

// The preset of the area topics, whose measure kind is the member area.
template <class Fields>
void fractionSidePreset(Fields& f, qint32 Fields::*sides, qint32 sidesValue, qint32 area, qint32 complexity)
{
    fractionSidePreset(f, sides, sidesValue, &Fields::area, area, complexity);
}

// The controls of the sides group, in the order of the field's values.
struct FractionSideSidesGroup
{
    QString title;                  // "Length and width"
    std::array<QString, 3> radios;  // object names: both whole, one fraction, both fractions
};

// A group box of radio buttons, in the order of its field's values.
struct FractionSideChoiceGroup
{
    QString name; // the group box's object name
    QString title;
    QList<std::pair<QString, QString>> radios; // object name and text of each button
};

// The "Options" group's controls: the size row ("Size of numbers:" under sizeLabelName, the
// largest denominator in "rangeLabel", the slider "numRange"), the Provide and Fractions
// groups side by side, the sides group (groupBox_3) beside the measure's group (groupBox_4),
// and "Show work". Texts are translated in the dialog's context.
QList<ZvNodeDecl> fractionSideOptionControls(const char* context, const QString& sizeLabelName,
    const FractionSideChoiceGroup& sides, const FractionSideChoiceGroup& measure);
// The same for the area topics: "Both integers", "One integer and one fraction", "Both
// fractions" and the "Area" group.
QList<ZvNodeDecl> fractionSideOptionControls(
    const char* context, const QString& sizeLabelName, const FractionSideSidesGroup& sides);
// The "Complexity" group (button group "buttonGroup13"): the radio finding the measure itself
// (findName, findText), then "radioButtonFindMissingSide" of findMeasureText.
ZvNodeDecl fractionSideComplexityGroup(
    const char* context, const QString& findName, const QString& findText, const QString& findMeasureText);
// The same with "Find the area".
ZvNodeDecl fractionSideComplexityGroup(const char* context, const QString& findMeasureText);
