/*
 * Draws a row of equal boxes with a bracket above for the whole amount and brackets below for the
 * shaded share or the repeated groups, in layers picked by bits. Box width and height come from
 * the stored counts and label before the bits are looked at, so layers built by separate calls
 * share one coordinate system. While drawing, the builder gathers phrases about the boxes and the
 * lower brackets, then joins them into one description. The free function at the end splits the
 * bits between a question figure and an answer figure built from the same record.
 */
#include "kit/diagrams/MGroupedTapeDiagram.h"

#include "core/drawing/MPoint.h"
#include "core/util/CountedNoun.h"
#include "figures/MLabel.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cctype>

namespace {

// Colours hold red in the lowest byte: 0x0000FF is pure red, and 0xCBC0FF is red 255, green 192,
// blue 203, a light pink.
constexpr int kGroupedInkAnswer = 0x0000FF;
constexpr int kGroupedShadeAnswer = 0xCBC0FF;
constexpr int kGroupedShadeQuestion = 0xC8C8C8;
// The upper bracket's ticks end at -200, so a drop of 250 leaves 50 free between them and the
// boxes.
constexpr int kGroupedBoxDrop = 250;
// Keeps the shading inside the box outline on all four sides.
constexpr int kGroupedShadeInset = 15;
constexpr int kGroupedSmallText = 140;
constexpr int kGroupedTextAbove = MLabel::AnchorCentreX | MLabel::AnchorAbove;
constexpr int kGroupedTextBelow = MLabel::AnchorCentreX | MLabel::AnchorBelow;
// Room between a bracket's line and the text naming it: set on the line, a descender or an
// ascender of the text would touch it.
constexpr int kGroupedTextGap = 50;

// Colour and vertical offset of one layer. The line, tick and label helpers use fixed heights near
// 0 and add dy, so the same code draws the bracket above and the ones below.
struct GroupedTapeInk
{
    int ink;
    double dy;
};

void addGroupedLine(MShape& shape, double x1, double y1, double x2, double y2, const GroupedTapeInk& at)
{
    auto* line = new MSimpleLineSegment(x1, y1 + at.dy, x2, y2 + at.dy, CString());
    line->style.setColor(at.ink, 255);
    shape.addElement(line);
}

// The tick runs from 0 to -200, so a bracket line at -100 meets it in the middle.
void addGroupedTick(MShape& shape, double x, const GroupedTapeInk& at)
{
    addGroupedLine(shape, x, 0, x, -200, at);
}

void addGroupedLabel(
    MShape& shape, const MMathList& content, double x, int anchor, bool small, const GroupedTapeInk& at)
{
    // y grows upward here, so text below the line needs a negative gap: it is anchored at -150,
    // text above at -50, both before dy.
    const double gap = (anchor & MLabel::AnchorBelow) ? -kGroupedTextGap : kGroupedTextGap;
    auto* label = new MLabel(content, MPoint(x, -100 + gap + at.dy), anchor, CString());
    if (small)
        label->content().setTextSize(kGroupedSmallText);
    label->setTextColor(at.ink);
    shape.addElement(label);
}

// Brought to expanded simplified form, and to mixed numbers when asked.
MExpression groupedTapeValue(MExpression value, bool mixedNumbers)
{
    // Simplifying comes first, so the mixed number is made from the reduced fraction.
    value.transform(600, nullptr);
    if (mixedNumbers)
        MExpression::toMixedNumbersRandomly(value, 100);
    return value;
}

// Used for shares of a tape or group: 2 of 6 boxes gives 1/3. The denominator must not be 0; the
// callers check this.
MExpression groupedTapeQuotient(int numerator, int denominator, bool mixedNumbers)
{
    MExpression quotient;
    MExpression::makeQuotient(MExpression(numerator), quotient, MExpression(denominator));
    return groupedTapeValue(quotient, mixedNumbers);
}

CString groupedTapeText(MExpression value)
{
    CString text;
    value.toDescriptionText(text, false, 0);
    return text;
}

// A value followed by a blank and a unit word, as one label's content.
MMathList groupedTapeAmount(const MExpression& value, const CString& unit)
{
    MMathList list { MMathObject(value) };
    list.append(MMathObject(CString(" ") + unit));
    return list;
}

} // namespace

// The counts are stored as given; build limits them to the range 0 to kMaxBoxes. The label is
// copied, so later changes to it by build do not reach the caller's list.
MGroupedTapeDiagram::MGroupedTapeDiagram(const CString& singular, const CString& plural, const CString& group,
    const CString& wholeUnit, int groupBoxes, int boxes, bool shaded, const MMathList& label, bool fit, bool mixed)
    : fitToWidth(fit)
    , mixedNumbers(mixed)
    , unitSingular(singular)
    , unitPlural(plural)
    , groupUnit(group)
    , wholeUnitText(wholeUnit)
    , groupSize(groupBoxes)
    , boxCount(boxes)
    , shadedMode(shaded)
    , boxLabel(std::make_unique<MMathList>(label))
{
}

// MMathList is only declared in the header, so the destructor has to be defined where the type is
// complete.
MGroupedTapeDiagram::~MGroupedTapeDiagram() = default;

MShape* MGroupedTapeDiagram::build(int parts, bool answerStyle)
{
    const int ink = answerStyle ? kGroupedInkAnswer : 0;
    const int shade = answerStyle ? kGroupedShadeAnswer : kGroupedShadeQuestion;
    const int boxes = std::clamp(int(boxCount), 0, kMaxBoxes);
    const int group = std::clamp(int(groupSize), 0, kMaxBoxes);

    // A label that is not an integer needs taller boxes. The conversion to mixed numbers works on
    // the stored label itself, so the box labels and the whole amount below both use the converted
    // value.
    int h = 500;
    MExpression* labelExpression = boxLabel->singleExpression();
    if (labelExpression && !labelExpression->isInteger()) {
        h = 1100;
        if (mixedNumbers)
            MExpression::toMixedNumbersRandomly(*labelExpression, 100);
    }
    // The group can be larger than the tape, and its shading and bracket then reach past the last
    // box, so the wider of the two sets the scale. With 3 boxes and a group of 4, fitted boxes are
    // 10000 / 4 = 2500 wide. The division drops the remainder: 3 boxes alone are 3333 wide and
    // fill 9999.
    const int widest = std::max(group, boxes);
    // Without a box or a group there is nothing to share the width among.
    const int l = fitToWidth && widest > 0 ? 10000 / widest : 500;
    const GroupedTapeInk above { ink, 0 };
    const GroupedTapeInk inBoxes { ink, -double(kGroupedBoxDrop) };
    // Boxes end at -h - 250, so starting the lower brackets at -h - 300 leaves the same gap of 50
    // as above. For h = 500 the boxes span -250 to -750 and the lower ticks -800 to -1000.
    const GroupedTapeInk below { ink, double(-h - 300) };

    auto* shape = new MShape(CString("Tape Diagram"));
    CString wholeText;
    CString wholeUnit;
    if (parts & 1) {
        MExpression whole;
        // The whole is the box count times the label: 5 boxes of 1/3 make 5/3, or 1 2/3 with mixed
        // numbers. A label that is not a single expression counts as 1.
        MExpression::makeProduct(MExpression(boxes), whole, labelExpression ? *labelExpression : MExpression(1));
        whole = groupedTapeValue(whole, mixedNumbers);
        wholeText = groupedTapeText(whole);
        MMathList wholeLabel { MMathObject(whole) };
        if (!wholeUnitText.IsEmpty()) {
            const MExpression one(1);
            // The plural is used just for amounts above 1; 3/4 and exactly 1 both take the
            // singular.
            wholeUnit
                = expressionAtLeast(whole, one) && MExpression::isNotEqual(whole, one) ? unitPlural : unitSingular;
            wholeLabel = groupedTapeAmount(whole, wholeUnit);
        }
        const double right = double(l) * boxes;
        addGroupedLine(*shape, 0, -100, right, -100, above);
        addGroupedTick(*shape, 0, above);
        addGroupedTick(*shape, right, above);
        addGroupedLabel(*shape, wholeLabel, double((qint64(l) * boxes) / 2), kGroupedTextAbove, false, above);
        for (int i = 0; i < boxes; ++i) {
            auto* box = new MRectangle(double(l) * i, double(l) * (i + 1), 0, -h, CString());
            MShape::setColorRecursive(box, ink, nullptr, 1);
            box->translate(0, inBoxes.dy);
            shape->addElement(box);
        }
    }

    if (parts & 2) {
        // Runs over the group rather than the boxes, without regard to shadedMode, so the first
        // group is shaded in both modes.
        for (int i = 0; i < group; ++i) {
            auto* shading = new MSimplePolygon(1, CString());
            const double left = double(l) * i + kGroupedShadeInset;
            const double right = double(l) * (i + 1) - kGroupedShadeInset;
            shading->addPoint(left, -kGroupedShadeInset + inBoxes.dy);
            shading->addPoint(right, -kGroupedShadeInset + inBoxes.dy);
            shading->addPoint(right, -h + kGroupedShadeInset + inBoxes.dy);
            shading->addPoint(left, -h + kGroupedShadeInset + inBoxes.dy);
            shading->style.setColor(shade, 255);
            shading->style.setWidth(0);
            shape->addElement(shading);
        }
        for (int i = 0; i < boxes; ++i) {
            // The label's anchor point lies 100 above the lower edge of its box, whatever the box
            // height.
            auto* label = new MLabel(
                *boxLabel, MPoint(l / 2 + double(l) * i, -h + 100 + inBoxes.dy), kGroupedTextAbove, CString());
            label->setTextColor(ink);
            shape->addElement(label);
        }
    }

    // A group of no boxes has no groups to count; nothing is drawn below then.
    const bool hasGroups = group > 0;
    // Full groups and leftover boxes: 7 boxes in groups of 3 give count 2 and rest 1. With no
    // group both stay 0, which avoids dividing by zero.
    const int count = hasGroups ? boxes / group : 0;
    const int rest = hasGroups ? boxes % group : 0;
    CString belowText;
    // Shaded mode draws one bracket under the shaded boxes and names it as a share of the tape,
    // group over boxes. The test for boxes > 0 keeps that denominator from being 0.
    if ((parts & 4) && hasGroups && shadedMode && boxes > 0) {
        const MExpression part = groupedTapeQuotient(group, boxes, mixedNumbers);
        const double right = double(l) * group;
        addGroupedLine(*shape, 0, -100, right, -100, below);
        addGroupedTick(*shape, 0, below);
        addGroupedLabel(*shape, groupedTapeAmount(part, groupUnit), double((qint64(l) * group) / 2), kGroupedTextBelow,
            true, below);
        addGroupedTick(*shape, right, below);
        belowText = CString("a bracket below marks the shaded part as ") + groupedTapeText(part) + " " + groupUnit;
    } else if ((parts & 4) && hasGroups && !shadedMode) {
        // The other mode repeats a bracket labeled 1 per full group. The loop draws a group's left
        // tick only, since its right tick is the next group's left one.
        const double span = double(l) * group;
        for (int g = 0; g < count; ++g) {
            const double x0 = span * g;
            addGroupedLine(*shape, x0, -100, x0 + span, -100, below);
            addGroupedTick(*shape, x0, below);
            addGroupedLabel(
                *shape, groupedTapeAmount(MExpression(1), groupUnit), x0 + span / 2, kGroupedTextBelow, true, below);
        }
        // Closes the last full group and also serves as the left tick of a partial one.
        addGroupedTick(*shape, span * count, below);
        belowText = "brackets below mark groups of " + countedNoun(group, "box", "boxes") + ", each labeled 1 " + groupUnit;
        if (rest != 0) {
            // Leftover boxes are named as a share of a group, not of the tape: with 7 boxes in
            // groups of 3, the last box is labeled 1/3 and its bracket runs from 6 to 7 box
            // widths.
            const MExpression partial = groupedTapeQuotient(rest, group, mixedNumbers);
            const double f = span * count;
            const double g = f + double(l) * rest;
            addGroupedLine(*shape, f, -100, g, -100, below);
            addGroupedTick(*shape, g, below);
            addGroupedLabel(*shape, groupedTapeAmount(partial, groupUnit), (f + g) / 2, kGroupedTextBelow, true, below);
            belowText += CString(", plus a partial group labeled ") + groupedTapeText(partial) + " " + groupUnit;
        }
    }

    CString boxesText;
    if (parts & 2) {
        // A label without accessible text drops its phrase rather than leaving "each labeled" with
        // nothing after it.
        const CString labelText = boxLabel->accessibleText(1);
        if (!labelText.IsEmpty())
            boxesText += CString(", each labeled ") + labelText;
        if (group > 0)
            boxesText += group == 1 ? CString(", with the first box shaded")
                                    : ", with the first " + countedNoun(group, "box", "boxes") + " shaded";
    }
    if (parts & 1) {
        CString description = "A tape diagram of " + countedNoun(boxes, "box", "boxes") + boxesText;
        description += CString(", with a bracket above labeling the whole as ") + wholeText;
        if (!wholeUnitText.IsEmpty())
            description += CString(" ") + wholeUnit;
        // belowText starts in lower case because here it continues the sentence after a semicolon.
        shape->descriptionText = description + (belowText.IsEmpty() ? CString() : "; " + belowText) + ".";
    } else if (!boxesText.IsEmpty() || !belowText.IsEmpty()) {
        // What an answer adds to the question's tape, said as parts of that tape: its labels
        // read alone are a run of equal measures a listener cannot place.
        CString description;
        if (!boxesText.IsEmpty())
            description = "The tape's " + countedNoun(boxes, "box", "boxes") + boxesText + ".";
        if (!belowText.IsEmpty()) {
            CString below = belowText;
            // On its own the phrase becomes a sentence and needs a capital. It is not empty here,
            // so index 0 exists; the cast matters because toupper is undefined for negative char
            // values.
            below.SetAt(0, char(std::toupper(static_cast<unsigned char>(below.GetAt(0)))));
            description += (description.IsEmpty() ? CString() : CString("  ")) + below + ".";
        }
        shape->descriptionText = description;
    }
    return shape;
}

CString shortTapeGroupNoun(const CString& noun)
{
    if (noun == "serving")
        return CString("serv...");
    // The general rule would give "pitc..." here, so this test has to come before it.
    if (noun == "pitcher")
        return CString("pitch...");
    if (noun.GetLength() < 7)
        return noun;
    return noun.Left(4) + CString("...");
}

void makeFractionTapeDiagrams(bool fitToWidth, bool mixedNumbers, bool shadedMode, int choice, int provide,
    const MMathList& boxLabel, const MExpression& groupSize, const MExpression& boxCount, const CString& unitSingular,
    const CString& unitPlural, const CString& groupUnit, const CString& wholeUnitText,
    std::unique_ptr<MShape>& question, std::unique_ptr<MShape>& answer)
{
    // Cleared first, so an unknown provide value returns with both null instead of leaving earlier
    // figures in place.
    question.reset();
    answer.reset();
    int questionParts = 0;
    int answerParts = 0;
    switch (provide) {
    case 0:
        // The question's parts stay 0, yet a figure is still built for it: a "Tape Diagram"
        // without elements or description, not null.
        answerParts = 7;
        break;
    case 1:
        // Question and answer bits add up to 7 either way (3 + 4 or 5 + 2), so no layer is drawn
        // twice when the answer is laid over the question.
        questionParts = choice == 1 ? 3 : 5;
        answerParts = choice == 1 ? 4 : 2;
        break;
    case 2:
        questionParts = 7;
        break;
    default:
        return;
    }
    int groups = 0;
    int boxes = 0;
    if (!groupSize.asInteger(groups) || !boxCount.asInteger(boxes)) {
        // Both are reset, since one count may already have been read when the other fails.
        groups = 0;
        boxes = 0;
    }
    MGroupedTapeDiagram diagram(unitSingular, unitPlural, groupUnit, wholeUnitText, groups, boxes, shadedMode, boxLabel,
        fitToWidth, mixedNumbers);
    // Both figures come from one record, the question first, so the answer starts from the label
    // as the question's build left it.
    question.reset(diagram.build(questionParts, false));
    answer.reset(diagram.build(answerParts, true));
}
