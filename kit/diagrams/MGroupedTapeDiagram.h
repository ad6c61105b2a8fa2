#pragma once

#include "core/model/CString.h"

#include <memory>

class MExpression;
class MMathList;
class MShape;

// The tape diagram of the fraction-division topics: equal boxes with one label each, the
// first groupSize shaded, a bracket above for the whole amount with its unit, and brackets
// below for the shaded part or for the groups of groupSize boxes. Not stored; it is built
// once for the question and once, in answer style, for the answer.
class MGroupedTapeDiagram
{
public:
    // More boxes than a page can hold are not drawn.
    static constexpr int kMaxBoxes = 200;

    MGroupedTapeDiagram(const CString& unitSingular, const CString& unitPlural, const CString& groupUnit,
        const CString& wholeUnitText, int groupSize, int boxCount, bool shadedMode, const MMathList& boxLabel,
        bool fitToWidth, bool mixedNumbers);
    ~MGroupedTapeDiagram();
    MGroupedTapeDiagram(const MGroupedTapeDiagram&) = delete;
    MGroupedTapeDiagram& operator=(const MGroupedTapeDiagram&) = delete;

    // Part bits: 1 the bracket above, the boxes and the description; 2 the shading and the
    // box labels; 4 the brackets below. With mixedNumbers a fraction label is turned into a
    // mixed number here and kept so. A groupSize below 1 makes no groups: no bracket below
    // is drawn. A new "Tape Diagram" the caller owns.
    MShape* build(int parts, bool answerStyle);

    bool fitToWidth;
    bool mixedNumbers;
    CString unitSingular;
    CString unitPlural;
    CString groupUnit;
    CString wholeUnitText;
    qint32 groupSize;
    qint32 boxCount;
    bool shadedMode;
    // Owned; one expression, written in every box.
    std::unique_ptr<MMathList> boxLabel;
};

// The group noun as a tape's group brackets have room for: "serving" "serv...", "pitcher"
// "pitch...", nouns of up to 6 bytes unchanged, longer ones their first 4 bytes and "...".
CString shortTapeGroupNoun(const CString& noun);

// Fills one grouped tape diagram and builds the question and the answer figures for the
// dialogs' "Provide" setting: 0 the answer shows everything; 1 the question shows boxes
// and shading and the answer the brackets below (choice 1), or the question boxes and
// brackets and the answer the shading (other choices); 2 the question shows everything.
// The counts come from the two expressions when both are integers, else both are 0. Any
// other provide value builds neither and leaves both null.
void makeFractionTapeDiagrams(bool fitToWidth, bool mixedNumbers, bool shadedMode, int choice, int provide,
    const MMathList& boxLabel, const MExpression& groupSize, const MExpression& boxCount, const CString& unitSingular,
    const CString& unitPlural, const CString& groupUnit, const CString& wholeUnitText,
    std::unique_ptr<MShape>& question, std::unique_ptr<MShape>& answer);
