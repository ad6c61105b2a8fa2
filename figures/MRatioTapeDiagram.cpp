/*
 * Draws a ratio as rows of equal boxes, or as one tape with shading and percentage brackets. The
 * object holds only settings; build leaves them unchanged and makes a new tree of shapes on each
 * call. It assembles titles, boxes and brackets, aligns the whole, then either strips it down to
 * what the boxes contain or adds a text description. The tape's top edge is at y = 0 and the boxes
 * extend into negative y.
 */
#include "figures/MRatioTapeDiagram.h"

#include "core/drawing/MPoint.h"
#include "core/util/CountedNoun.h"
#include "figures/MLabel.h"
#include "figures/MRoundedRect.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/RatioDiagramParts.h"
#include "graphs/MMathList.h"

#include <algorithm>

namespace {

// Boxes keep this height whatever their width. The shading corners in build use -495, 5 short of
// it, and must follow any change.
constexpr int kTapeBoxHeight = 500;
constexpr int kTapeFreeBoxSize = 500;
// Shared among the boxes without counting gaps, so the row comes out wider: 5 boxes of 600 and 4
// gaps of 10 span 3040.
constexpr int kTapeFixedRowWidth = 3000;
constexpr int kTapeBoxGap = 10;
constexpr int kTapeShadeAnswer = 0xCBC0FF;
constexpr int kTapeShadeQuestion = 0xC8C8C8;
// Centred above the point.
constexpr int kTapeLabelAnchor = MLabel::AnchorCentreX | MLabel::AnchorAbove;

// These must match the names build gives the bracket parts, because it removes them by name.
const char* const kTapeBracketNames[] = {
    "OneHundredLine",
    "OneHundredLeftMark",
    "OneHundredRightMark",
    "OneHundredLabel",
    "PercentLine",
    "PercentLeftMark",
    "PercentRightMark",
    "PercentLabel",
};

int tapeCount(int count)
{
    return std::clamp(count, 0, MRatioTapeDiagram::kMaxBoxes);
}

// With size 500 and pitch 510, box 2 covers x from 1020 to 1520. Shading and labels put into a box
// use these same tape coordinates, not ones relative to the box.
MRoundedRect* tapeBox(int i, int size, int pitch, int ink)
{
    auto* box = new MRoundedRect(i * pitch, i * pitch + size, 0, -kTapeBoxHeight, 0, CString());
    MShape::setColorRecursive(box, ink, nullptr, 1);
    return box;
}

MLabel* tapeBoxLabel(const MMathList& content, double x, int ink)
{
    auto* label = new MLabel(content, MPoint(x, -400), kTapeLabelAnchor, CString());
    label->setTextColor(ink);
    return label;
}

void addTapeSegment(MShape& shape, double x1, double y1, double x2, double y2, const char* segmentName, int ink)
{
    auto* segment = new MSimpleLineSegment(x1, y1, x2, y2, CString(segmentName));
    segment->style.setColor(ink, 255);
    shape.addElement(segment);
}

void addTapeText(MShape& shape, const CString& text, double x, double y, const char* labelName, int ink)
{
    auto* label = new MLabel(text, MPoint(x, y), kTapeLabelAnchor, CString(labelName));
    label->setTextColor(ink);
    shape.addElement(label);
}

} // namespace

MRatioTapeDiagram::MRatioTapeDiagram(bool single, const CString& a, const CString& b, int boxesA, int boxesB,
    const MMathList& label, bool percent, bool hundred, bool fixed)
    : singleTape(single)
    , percentBracket(percent)
    , hundredBracket(hundred)
    , fixedWidth(fixed)
    , itemA(a)
    , itemB(b)
    , countA(tapeCount(boxesA))
    , countB(tapeCount(boxesB))
    , boxLabel(std::make_unique<MMathList>(label))
{
}

// A unique_ptr cannot be copied, so the label list is cloned; other.boxLabel must not be null.
MRatioTapeDiagram::MRatioTapeDiagram(const MRatioTapeDiagram& other)
    : singleTape(other.singleTape)
    , percentBracket(other.percentBracket)
    , hundredBracket(other.hundredBracket)
    , fixedWidth(other.fixedWidth)
    , itemA(other.itemA)
    , itemB(other.itemB)
    , countA(other.countA)
    , countB(other.countB)
    , boxLabel(std::make_unique<MMathList>(*other.boxLabel))
{
}

MRatioTapeDiagram& MRatioTapeDiagram::operator=(const MRatioTapeDiagram& other)
{
    if (this != &other) {
        // Copying, which may throw, is finished before the first swap, so a failure leaves this
        // object as it was. The old label is freed with copy.
        MRatioTapeDiagram copy(other);
        std::swap(singleTape, copy.singleTape);
        std::swap(percentBracket, copy.percentBracket);
        std::swap(hundredBracket, copy.hundredBracket);
        std::swap(fixedWidth, copy.fixedWidth);
        std::swap(itemA, copy.itemA);
        std::swap(itemB, copy.itemB);
        std::swap(countA, copy.countA);
        std::swap(countB, copy.countB);
        std::swap(boxLabel, copy.boxLabel);
    }
    return *this;
}

// Defined here because the header only declares MMathList, and unique_ptr needs the complete type
// to delete it.
MRatioTapeDiagram::~MRatioTapeDiagram() = default;

MShape* MRatioTapeDiagram::build(int parts, bool answer) const
{
    const int ink = ratioDiagramInk(answer);
    const int shade = answer ? kTapeShadeAnswer : kTapeShadeQuestion;
    // Counts may have been changed after construction; they are held to the cap here too.
    const int boxesA = tapeCount(countA);
    const int boxesB = tapeCount(countB);
    // The longer row sets the box size for both: 3 and 5 boxes at fixed width are all 600 wide.
    // The cap of 200 keeps the size at 15 or more, so the shading's inset of 5 on each side still
    // leaves a width.
    const int widest = std::max(boxesA, boxesB);
    // A tape of no boxes has nothing to share the fixed width among.
    const int size = fixedWidth && widest > 0 ? kTapeFixedRowWidth / widest : kTapeFreeBoxSize;
    const int pitch = size + kTapeBoxGap;
    const bool labelled = parts & 2;

    int widthA = 0;
    int widthB = 0;
    MShape* titleA = makeRatioRowTitle(itemA, CString("Item A Title"), CString("Item A Title Shape"), ink, widthA);
    MShape* titleB = makeRatioRowTitle(itemB, CString("Item B Title"), CString("Item B Title Shape"), ink, widthB);
    auto* rectA = new MShape(CString("Item A Rect"));
    auto* rectB = new MShape(CString("Item B Rect"));

    // 100 / countB is the share of one box; without boxes making 100% there is none.
    const bool hasPercent = singleTape && boxesB > 0;
    // Whole-number division: 5 boxes give 20, 3 give 33.
    const int percent = hasPercent ? 100 / boxesB : 0;
    if (singleTape) {
        // The larger count sets the length, while countB makes 100%. With countA 6 and countB 5,
        // six boxes are drawn and the 100% bracket spans the first five.
        for (int i = 0; i < widest; ++i) {
            MRoundedRect* box = tapeBox(i, size, pitch, ink);
            if (labelled) {
                if (i < boxesA) {
                    auto* shading = new MSimplePolygon(1, CString("Shading"));
                    for (const MPoint& p : { MPoint(i * pitch + 5, -5), MPoint(i * pitch + size - 5, -5),
                             MPoint(i * pitch + size - 5, -495), MPoint(i * pitch + 5, -495) })
                        shading->addPoint(p);
                    shading->style.setColor(shade, 255);
                    shading->style.setWidth(0);
                    box->addElement(shading);
                }
                box->addElement(tapeBoxLabel(*boxLabel, i * pitch + size / 2, ink));
            }
            rectA->addElement(box);
        }
        if (hasPercent && percentBracket) {
            const double y = -size - 200;
            addTapeSegment(*rectA, 0, y, pitch, y, "PercentLine", ink);
            addTapeSegment(*rectA, 0, y + 100, 0, y - 100, "PercentLeftMark", ink);
            addTapeSegment(*rectA, pitch, y + 100, pitch, y - 100, "PercentRightMark", ink);
            CString text;
            text.Format("%d%%", percent);
            addTapeText(*rectA, text, pitch / 2, -size - 400, "PercentLabel", ink);
        }
        if (hasPercent && hundredBracket) {
            const double y = -size - 500;
            // Counted in pitches, so the gap after the last box is included: 5 boxes at pitch 510
            // end at 2540, the bracket at 2550.
            const double right = double(pitch) * boxesB;
            addTapeSegment(*rectA, 0, y, right, y, "OneHundredLine", ink);
            addTapeSegment(*rectA, 0, y + 100, 0, y - 100, "OneHundredLeftMark", ink);
            addTapeSegment(*rectA, right, y + 100, right, y - 100, "OneHundredRightMark", ink);
            addTapeText(*rectA, CString("100%"), right / 2, -size - 700, "OneHundredLabel", ink);
        }
    } else {
        for (auto [rect, boxes] : { std::pair { rectA, boxesA }, std::pair { rectB, boxesB } })
            for (int i = 0; i < boxes; ++i) {
                MRoundedRect* box = tapeBox(i, size, pitch, ink);
                if (labelled)
                    box->addElement(tapeBoxLabel(*boxLabel, size / 2 + i * pitch, ink));
                rect->addElement(box);
            }
    }

    // Row B goes 700 below row A, leaving 200 between boxes 500 tall, and its title drops by the
    // same 700, from -300 to -1000.
    titleA->translate(-widthA - 100, -300);
    titleB->translate(-widthB - 100, -1000);
    rectB->translate(0, -700);
    auto* diagram = new MShape(CString("Ratio Diagram"));
    diagram->addElement(titleA);
    diagram->addElement(titleB);
    diagram->addElement(rectA);
    diagram->addElement(rectB);
    // Alignment happens while titles, brackets and outlines are all present, so when they are
    // removed below, the remaining shading and labels keep the places they have in the full
    // diagram.
    diagram->alignCorner(4);

    if (!(parts & 1)) {
        diagram->deleteElement(titleA);
        diagram->deleteElement(titleB);
        // takeElement hands the part over, hence the delete; a null result would do no harm, as
        // delete ignores null.
        for (const char* bracketName : kTapeBracketNames)
            delete diagram->takeElement(CString(bracketName), 1);
        diagram->moveBezierFigures(nullptr);
        return diagram;
    }

    // Shading and labels are drawn only with bit 2, so without it the text stays empty and the
    // description mentions neither.
    const CString boxText = labelled ? boxLabel->accessibleText(1) : CString();
    CString description;
    if (singleTape) {
        description = "A tape diagram of " + countedNoun(widest, "box", "boxes");
        if (labelled) {
            description += boxesA == 1 ? CString(", with the first box shaded")
                                       : ", with the first " + countedNoun(boxesA, "box", "boxes") + " shaded";
            if (!boxText.IsEmpty())
                description += CString(", each box labeled ") + boxText;
        }
        // These conditions repeat the ones that drew the brackets; change both together, or the
        // text and the picture disagree.
        if (hasPercent && percentBracket) {
            CString clause;
            clause.Format("; a bracket marks one box as %i%%", percent);
            description += clause;
        }
        if (hasPercent && hundredBracket) {
            description += "; a bracket marks " + countedNoun(boxesB, "box", "boxes") + " as 100%";
        }
    } else {
        description = "A tape diagram with two rows: " + itemA + " with " + countedNoun(boxesA, "box", "boxes") + " and "
            + itemB + " with " + countedNoun(boxesB, "box", "boxes");
        if (!boxText.IsEmpty())
            description += CString(", each box labeled ") + boxText;
    }
    diagram->descriptionText = description + ".";
    return diagram;
}
