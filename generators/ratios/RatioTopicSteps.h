#pragma once

#include "document/MOptionTable.h"

#include <memory>

class MExpQuestion;
class MMathList;
class MShape;
class QString;
struct ZvNodeDecl;

// What the ratio topics share beyond the topic frame: the "Provide" and "Representations"
// groups of their dialogs, and where a representation the kit made goes under the Provide
// setting (kit/diagrams/DiagramPairs.h: 0 nothing, 1 work area to be completed, 2 full
// representation).

// The group box boxName titled "Provide" with the radios "Nothing", "Work area to be
// completed" and "Full representation" in the radio group "buttonGroupProvide".
ZvNodeDecl ratioProvideGroup(const QString& boxName);

// The group box "groupBox" titled "Representations" with the radios "None", "Batch diagram",
// "Tape diagram", "Double number line", "Table" and "Graph" in the radio group
// "buttonGroupRepresentation".
ZvNodeDecl ratioRepresentationsGroup();

// The option entry of the Provide group (bound through its first radio), 0 to 2.
template <class Fields> constexpr MOptionField<Fields> ratioProvideOption(qint32 Fields::*member, qint32 defaultValue)
{
    return { "radioButtonProvideBlank", member, defaultValue, 0, 2 };
}

// The option entry of the Representations group, 0 (none) to 5 (graph).
template <class Fields>
constexpr MOptionField<Fields> ratioRepresentationOption(qint32 Fields::*member, qint32 defaultValue)
{
    return { "radioButtonUseAny", member, defaultValue, 0, 5 };
}

// Gives the question the representation the kit made for the provide mode. Full
// representation (2): the question content gets an empty line and then a line holding the
// work figure, and the answer figure is dropped. Nothing or a work area (0, 1): the work
// figure becomes the question's work shape and the answer figure its answer shape, both
// shown with the question and in the key. A figure the kit did not make stands as an empty
// one, so a question never loses the other half of its pair.
void placeRatioRepresentation(MExpQuestion& question, MMathList& questionContent, int provide,
    std::unique_ptr<MShape> work, std::unique_ptr<MShape> answer);
