#pragma once

#include "core/model/CString.h"

#include <functional>

class MGeometryElement;
class MShape;

// The point names a figure draws (a capital letter, perhaps primed or numbered), said in its
// description: a question that asks about S and P can be answered only when the listener
// knows which drawn point is S. A figure whose sentence was written before its names were
// added keeps its sentence, and each name it does not say yet is put after the phrase of
// what the name marks: the figure part that holds it, else the point drawn nearest to it.
class DrawnLabelNames
{
public:
    // The phrase a figure part is said with in the description; empty when it has none.
    using PhraseOf = std::function<CString(const MGeometryElement&)>;

    // The description with every unsaid name added; a name whose part the description does
    // not say closes it in a sentence of its own.
    static CString withNames(const MShape& figure, int showAnswers, const CString& description, const PhraseOf& phraseOf);
};
