/*
 * Makes questions that show a drawn solid and ask for its class, its name, its counts of faces,
 * edges and vertices, or the polygons that compose it. makeQuestion sets the size bound,
 * buildQuestionContent picks a kind, and buildSolid draws it into the shared member solid, trying
 * again while labels collide. The kind then yields the right answer through answerText, and
 * wrongKind feeds the same method for the wrong ones. The builders also leave their measures in
 * shared members, from which the signature is formed once the drawing has succeeded.
 */
#include "generators/solids/MIdentifyingSolidsGenerator.h"

#include "core/model/ArchiveChecks.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MTriangle.h"
#include "figures/solids/MPrism.h"
#include "figures/solids/MPyramid.h"
#include "figures/solids/MRoundSolids.h"
#include "figures/solids/SolidLegibility.h"
#include "kit/solids/SolidFacts.h"
#include "math/objects/MMathObject.h"
#include <algorithm>
#include <array>
#include <vector>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MIdentifyingSolidsGenerator, "CObject", 1)

namespace {

using Generator = MIdentifyingSolidsGenerator;

// The texts of each complexity: the set's directions and its title.
struct ComplexityTexts
{
    const char* directions;
    const char* description;
};

constexpr ComplexityTexts kComplexityTexts[6] = {
    { "Classify each solid as a polyhedron or a non-polyhedron.", "Polyhedra vs Non-polyhedra" },
    { "Classify each polyhedron as a prism or a pyramid.", "Polyhedra: Prisms vs. Pyramids" },
    { "Classify each solid as a prism, pyramid, or neither.", "Solids: Prisms vs. Pyramids vs. Neither" },
    { "Find the number of faces, edges, and vertices of each polyhedron.", "Polyhedra Faces, Edges, and Vertices" },
    { "Determine which polygons are needed to compose each polyhedron.", "Polyhedra Composition from Polygons " },
    { "Name each polyhedron.", "Naming Polyhedra" },
};

// Proportions that draw well: neither measure much more than two and a half times the
// other, and not so near equal that a rectangle passes for a square.
// The most one measure of a drawn solid may be of another: past it a prism reads as a slab.
constexpr double kMostDrawnRatio = 2.6;

// The bounds mirror each other, 1/2.6 being about 0.385 and 1/1.5 about 0.667, so it does not
// matter which measure is divided by which. A ratio of 2 passes, 1.25 is too near a square and 4
// too long; exactly 1.5 still passes.
bool isDrawableRatio(double ratio)
{
    return !(ratio > kMostDrawnRatio || ratio < 0.3846153846153846 || (ratio > 0.6666666666666666 && ratio < 1.5));
}

// Flips a figure left to right.
const MSimpleLineSegment& mirrorLine()
{
    static const MSimpleLineSegment mirror(0, 100, 0, -100, CString());
    return mirror;
}

const MPoint kOrigin(0, 0);

// How thick a drawn triangle is: its least height over its longest side. A triangular prism
// whose base is drawn thinner than kLeastBaseThickness reads as a flat wedge, not a prism.
constexpr double kLeastBaseThickness = 0.3;
// With longest side L and area A the least height is 2A / L, and dividing by L again gives 2A /
// L². A longest side of 10 with a height of 3 has area 15 and yields 30 / 100 = 0.3, just enough.
// Being a ratio, the result does not depend on the drawing's scale.
double drawnThickness(const MPolygon& triangle)
{
    double longest = 0;
    for (int v = 1; v <= triangle.count; ++v)
        longest = std::max(longest, triangle.vertex(v).distanceTo(triangle.vertex(v % triangle.count + 1)));
    return longest > 0 ? 2 * std::abs(triangle.area()) / (longest * longest) : 0;
}

MMathList textAnswer(const CString& text)
{
    MMathList list;
    list.append(MMathObject(text));
    return list;
}

} // namespace

MIdentifyingSolidsGenerator::MIdentifyingSolidsGenerator()
    : MOnePassTopicGenerator(kIdentifyingSolidsTable)
{
    // The first question made replaces both.
    setGeneratedDirections(CString("DIRECTIONS NOT SET"));
    setDescription(CString("DESCRIPTION NOT SET"));
}

MIdentifyingSolidsGenerator::~MIdentifyingSolidsGenerator() = default;

// Returns null when no solid could be drawn or a choice stayed unfilled; the unfinished question
// is then freed by its unique_ptr. On success the ownership passes to the caller.
MExpQuestion* MIdentifyingSolidsGenerator::makeQuestion()
{
    sizeLimit = 10;
    MMathList question;
    MMathList answer;
    qint32 s[6] {};
    if (!buildQuestionContent(question, answer, s))
        return nullptr;

    auto q = std::make_unique<MExpQuestion>();
    const bool multipleChoice = answerType() != 0;
    q->setAnswerFormat(multipleChoice ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
    q->setAnswersRevealed(answersRevealed());
    // The kind code comes first, so the solid kind s[0] becomes element 1 of a held signature,
    // where keepLeastHeldClass reads it.
    q->setSignature(kKindCode, s[0], s[1], s[2], s[3], s[4], s[5]);

    const int complexity = fields.complexity;
    if (complexity >= 0 && complexity <= 5) {
        // The first three complexities have just two or three possible answer texts, so the number
        // of choices is fixed to that; further places could not be filled with distinct answers.
        if (complexity <= 1) {
            q->setChoicesShown(2);
            q->setChoiceCount(2);
        } else if (complexity == 2) {
            q->setChoicesShown(3);
            q->setChoiceCount(3);
        } else {
            q->setChoicesShown(theGlobalObject.preferences.NumChoices.load());
        }
        setGeneratedDirections(CString(kComplexityTexts[complexity].directions));
        setDescription(CString(kComplexityTexts[complexity].description));
    }

    // The right answer starts at place 0 and the loop fills from place 1, so the shuffle has to
    // wait until the places are filled.
    q->setQuestion(question);
    q->setChoice(0, answer, true);
    // Every choice the question carries is filled, not only those shown now: the set's
    // number of choices shown can be raised later, and a blank choice would then show.
    for (int place = 1; place < q->choiceCount(); ++place) {
        bool placed = false;
        // wrongKind may return the drawn kind itself or another with the same text, such as a
        // second prism when the answer is Prism, so a draw that setChoice does not accept is
        // repeated up to the cap.
        for (int attempt = 0; attempt < kWrongChoiceCap && !placed; ++attempt)
            placed = q->setChoice(place, answerText(wrongKind()), false);
        if (!placed)
            return nullptr;
    }

    const int space = multipleChoice ? 400 : 1300;
    setSpaceAfter(space);
    q->setSpaceAfter(space);
    q->shuffleChoices(true);
    return q.release();
}

bool MIdentifyingSolidsGenerator::buildQuestionContent(MMathList& question, MMathList& answer, qint32 signature[6])
{
    solid.reset();
    // Not every builder writes all of these, so a leftover from the previous question would
    // otherwise slip into the signature.
    height = dimension1 = dimension2 = dimension3 = radius = 0;
    const bool roundSolids = fields.complexity == 0 || fields.complexity == 2;
    const IdentifyingSolidsFields& f = fields;
    // Slot i stands for kind i + 1; slot 3 holds a place in the numbering and is off here and in
    // wrongKind. The last three slots, the round solids, depend on the complexity alone.
    std::array<bool, 14> enabled { f.triangularPrism != 0, f.squarePrism != 0, f.rectangularPrism != 0, false,
        f.pentagonalPrism != 0, f.hexagonalPrism != 0, f.triangularPyramid != 0, f.squarePyramid != 0,
        f.rectangularPyramid != 0, f.pentagonalPyramid != 0, f.hexagonalPyramid != 0, roundSolids, roundSolids,
        roundSolids };
    keepLeastHeldClass(enabled);
    solidKind = 1
        + randomEnabledOption14(enabled[0], enabled[1], enabled[2], enabled[3], enabled[4], enabled[5], enabled[6],
            enabled[7], enabled[8], enabled[9], enabled[10], enabled[11], enabled[12], enabled[13]);
    if (!buildSolid())
        return false;
    question = MMathList(MMathObject(*solid));
    solid.reset();
    answer = answerText(solidKind);
    signature[0] = solidKind;
    signature[1] = roundToInt(dimension1);
    signature[2] = roundToInt(dimension2);
    signature[3] = roundToInt(dimension3);
    // Packs two numbers into one: radius 3 and height 7 give 307. The heights drawn here stay at
    // 20 or less, so they never reach the hundreds.
    signature[4] = roundToInt(radius) * 100 + roundToInt(height);
    signature[5] = 0;
    return true;
}

// Groups the kinds by the answer they would get, with the same kind limits as answerText, so the
// two have to change together. Complexities 3 to 5 put everything in class 0, which makes
// keepLeastHeldClass leave the kinds alone.
int MIdentifyingSolidsGenerator::answerClass(int kind) const
{
    switch (fields.complexity) {
    case 0:
        return kind > HexagonalPyramid ? 1 : 0;
    case 1:
        return kind <= HexagonalPrism ? 0 : 1;
    case 2:
        return kind <= HexagonalPrism ? 0 : kind > HexagonalPyramid ? 2 : 1;
    default:
        return 0;
    }
}

// At complexity 2 with pyramids the only polyhedra checked, the classes present are 1 and 2, so
// place becomes { -1, 0, 1 }. If leastHeldCase then picks case 1, wanted is class 2 and only the
// round solids stay enabled.
void MIdentifyingSolidsGenerator::keepLeastHeldClass(std::array<bool, 14>& enabled) const
{
    // The classes the enabled kinds fall in, in class order; one class leaves nothing to tell apart.
    std::array<int, 3> place { -1, -1, -1 };
    std::vector<int> available;
    for (int i = 0; i < 14; ++i) {
        const int c = answerClass(i + 1);
        if (enabled[static_cast<size_t>(i)] && place[static_cast<size_t>(c)] < 0) {
            place[static_cast<size_t>(c)] = 0;
            available.push_back(c);
        }
    }
    if (available.size() < 2)
        return;
    std::sort(available.begin(), available.end());
    for (size_t k = 0; k < available.size(); ++k)
        place[static_cast<size_t>(available[k])] = static_cast<int>(k);
    // The lambda turns a held question into a case number from its stored kind; one whose class is
    // not enabled now gives -1, which is no case at all.
    const int wanted = available[static_cast<size_t>(leastHeldCase(static_cast<int>(available.size()),
        [this, &place](const MQuestion::Signature& held) { return place[static_cast<size_t>(answerClass(held[1]))]; }))];
    for (int i = 0; i < 14; ++i) {
        if (answerClass(i + 1) != wanted)
            enabled[static_cast<size_t>(i)] = false;
    }
}

// Draws from the polyhedra whether checked or not, so a wrong answer can name a solid that the
// settings leave out.
int MIdentifyingSolidsGenerator::wrongKind() const
{
    // The square and rectangular twins are kept apart: a square prism is a rectangular prism
    // too, so the other's answer would not be wrong.
    int kind = 1
        + randomEnabledOption11(true, solidKind != RectangularPrism, solidKind != SquarePrism, false, true, true, true,
            solidKind != RectangularPyramid, solidKind != SquarePyramid, true, true);
    // The draw above yields polyhedra alone, so without this step complexity 0 could offer no
    // wrong Non-polyhedron and complexity 2 no wrong Neither.
    if ((fields.complexity == 0 && randomChance(50)) || (fields.complexity == 2 && randomChance(33)))
        kind = randomInt(Cylinder, Sphere);
    return kind;
}

MMathList MIdentifyingSolidsGenerator::answerText(int kind) const
{
    CString name;
    int faces = 0;
    int edges = 0;
    int vertices = 0;
    CString composition;
    switch (fields.complexity) {
    case 0:
        return textAnswer(CString(kind > HexagonalPyramid ? "Non-polyhedron" : "Polyhedron"));
    case 1:
        return textAnswer(CString(kind <= HexagonalPrism ? "Prism" : "Pyramid"));
    case 2:
        return textAnswer(CString(kind <= HexagonalPrism ? "Prism" : kind > HexagonalPyramid ? "Neither" : "Pyramid"));
    case 3:
        polyhedronFacts(kind, name, faces, edges, vertices, composition);
        return textAnswer(formatString("Faces: %d, Edges: %d, Vertices: %d", faces, edges, vertices));
    case 4:
        polyhedronFacts(kind, name, faces, edges, vertices, composition);
        return textAnswer(composition);
    case 5:
        return textAnswer(polyhedronName(kind));
    default:
        return MMathList();
    }
}

// ---- the solids

bool MIdentifyingSolidsGenerator::buildSolid()
{
    // The builders judge the shape of the drawing, this loop its labels: a collision draws a whole
    // new solid of the same kind.
    for (int attempt = 0; attempt < kSolidDrawCap; ++attempt) {
        solid.reset();
        bool built = false;
        switch (solidKind) {
        case TriangularPrism:
            built = buildTriangularPrism();
            break;
        case SquarePrism:
            built = buildRectangularPrism(true);
            break;
        case RectangularPrism:
            built = buildRectangularPrism(false);
            break;
        case PentagonalPrism:
            built = buildRegularPrism(5);
            break;
        case HexagonalPrism:
            built = buildRegularPrism(6);
            break;
        case TriangularPyramid:
            built = buildTriangularPyramid();
            break;
        case SquarePyramid:
            built = buildRectangularPyramid(true);
            break;
        case RectangularPyramid:
            built = buildRectangularPyramid(false);
            break;
        case PentagonalPyramid:
            built = buildRegularPyramid(5);
            break;
        case HexagonalPyramid:
            built = buildRegularPyramid(6);
            break;
        case Cylinder:
            built = buildCylinder();
            break;
        case Cone:
            built = buildCone();
            break;
        case Sphere:
            built = buildSphere();
            break;
        default:
            break;
        }
        // A builder gives up after its own tries, or when no base triangle came back, and leaves
        // solid empty, so the failure is passed straight on.
        if (!built)
            return false;
        if (!solid->labelsCollide(0, 0))
            return true;
    }
    solid.reset();
    return false;
}

// Brings solids of any units to a common size: 2880 wide, then 0.8 of that, 2304, and a factor of
// 0.7 leaves about 1613 if fitWithin changed nothing. The base-area limits in the builders refer
// to this fitted size, so they have to be tested after this call.
void MIdentifyingSolidsGenerator::fitSolid(double factor)
{
    solid->scaleToWidth(2880);
    solid->fitWithin(0, 2160, 2880);
    solid->scale(0.8);
    if (factor != 1.0)
        solid->scale(factor);
}

// Relies on the base being the solid's first element. Without such a polygon the result is 0,
// which fails the builders' area limits and leads to another try.
double MIdentifyingSolidsGenerator::baseArea() const
{
    const auto* base = solid ? dynamic_cast<const MPolygon*>(solid->elementAt(0)) : nullptr;
    return base ? base->area() : 0;
}

bool MIdentifyingSolidsGenerator::buildTriangularPrism()
{
    for (int attempt = 0; attempt < kSolidDrawCap; ++attempt) {
        solid.reset();
        std::unique_ptr<MTriangle> base(randomTriangleBySides(100, 100 * sizeLimit, 100, CString("Triangle X"), 15));
        if (!base)
            return false;
        base->centreAtOrigin();
        base->rotate(kOrigin, fields.allowRotations ? randomInt(0, 360) : 10);
        // The base is made at 100 times its nominal size: a side of length 700 counts as 7, and
        // the height is multiplied by 100 again for the prism.
        const int s1 = roundToInt(base->side(1)->length() / 100);
        const int s2 = roundToInt(base->side(2)->length() / 100);
        const int s3 = roundToInt(base->side(3)->length() / 100);
        // Whole-number halving: s1 = 7 gives a least height of 3. With a longest side of 9, height
        // 3 is then refused, as 9 > 7.8, while height 4 allows up to 10.4.
        height = randomInt(std::max(1, s1 / 2), sizeLimit);
        // A prism far shorter than its triangle is wide is drawn as a slab, not a prism.
        if (std::max({ s1, s2, s3 }) > kMostDrawnRatio * height)
            continue;
        auto prism
            = std::make_unique<MPrism>(*base, height * 100, randomInt(20, 40), 0, CString("Triangular Prism"), 0);
        MPrism* p = prism.get();
        solid = std::move(prism);
        fitSolid(1.0);
        dimension1 = s1;
        dimension2 = s2;
        dimension3 = s3;
        const auto* drawnBase = dynamic_cast<const MPolygon*>(solid->elementAt(0));
        // Refuses a base side that runs along the drawn edges, a base too small to read and one
        // too thin. Area and thickness are measured on the fitted base as drawn, not on the
        // triangle it came from.
        if (!p->hasBaseSideAlongEdges(8) && baseArea() >= 200000 && drawnBase
            && drawnThickness(*drawnBase) >= kLeastBaseThickness)
            return true;
    }
    solid.reset();
    return false;
}

bool MIdentifyingSolidsGenerator::buildRectangularPrism(bool square)
{
    for (int attempt = 0; attempt < kSolidDrawCap; ++attempt) {
        solid.reset();
        dimension1 = randomInt(5, sizeLimit);
        if (square) {
            // A square prism skips the ratio test, so its height can be anything from 2 to 10, its
            // own side included.
            dimension2 = dimension1;
            height = randomInt(2, sizeLimit);
        } else {
            bool drawable = false;
            for (int draw = 0; draw < kSolidDrawCap && !drawable; ++draw) {
                dimension2 = randomInt(5, 20);
                height = randomInt(5, 20);
                // All three pairs have to pass: 7, 11 and 17 do, with ratios of about 0.64, 0.41
                // and 0.65, while 7, 8 and 17 do not, as 7 / 8 is too near 1.
                drawable = isDrawableRatio(dimension1 / dimension2) && isDrawableRatio(dimension1 / height)
                    && isDrawableRatio(dimension2 / height);
            }
            if (!drawable)
                continue;
        }
        std::unique_ptr<MRectangularPrism> prism;
        const CString name("Rectangular Prism");
        if (fields.allowRotations)
            prism
                = std::make_unique<MRectangularPrism>(dimension1, dimension2, height, randomInt(0, 360), 0, 0, name, 0);
        else
            prism = std::make_unique<MRectangularPrism>(name, dimension1, dimension2, height);
        MPrism* p = prism.get();
        solid = std::move(prism);
        fitSolid(0.7);
        solid->markBaseRightAngles(0.75, 255);
        solid->addBaseTicks(1, square ? 1 : 2, 1.0, 255);
        if (!p->hasBaseSideAlongEdges(8) && baseArea() >= 196000)
            return true;
    }
    solid.reset();
    return false;
}

bool MIdentifyingSolidsGenerator::buildRegularPrism(int sides)
{
    dimension1 = randomInt(sizeLimit / 2, sizeLimit, true);
    MPolygon base(sides, dimension1 * 10, CString("Polygon Prism"));
    for (int attempt = 0; attempt < kSolidDrawCap; ++attempt) {
        solid.reset();
        base.centreAtOrigin();
        if (fields.allowRotations) {
            // The turns add up from one try to the next, as the base carries over.
            const int j = randomInt(-1, 1);
            // 180 / sides is half the angle between neighbouring corners, 36 degrees for a
            // pentagon and 30 for a hexagon, so j = 1 or -1 puts a side about where a corner was.
            // The extra 5 to 10 degrees shift it off that exact position.
            base.rotate(kOrigin, randomInt(5, 10) + j * 180.0 / sides);
        }
        bool drawable = false;
        for (int draw = 0; draw < kSolidDrawCap && !drawable; ++draw) {
            height = randomInt(sizeLimit / 3, sizeLimit, true);
            drawable = isDrawableRatio(dimension1 / height);
        }
        if (!drawable)
            continue;
        auto prism = std::make_unique<MPrism>(base, height * 10, randomInt(40, 65), 0, CString(), 0);
        MPrism* p = prism.get();
        solid = std::move(prism);
        fitSolid(0.6);
        if (!p->hasBaseSideAlongEdges(8))
            return true;
    }
    solid.reset();
    return false;
}

bool MIdentifyingSolidsGenerator::buildTriangularPyramid()
{
    for (int attempt = 0; attempt < kSolidDrawCap; ++attempt) {
        solid.reset();
        std::unique_ptr<MTriangle> base(randomTriangleBySides(50, 100, 10, CString(), 15));
        if (!base)
            return false;
        // Takes the base down to a tenth, to sides of about 5 to 10 beside heights of 5 to 15. The
        // measures for the signature are read after this step.
        base->scale(0.1);
        base->centreAtOrigin();
        base->rotate(kOrigin, fields.allowRotations ? randomInt(0, 360) : randomInt(0, 45));
        dimension1 = base->side(1)->length();
        dimension2 = base->side(2)->length();
        dimension3 = base->side(3)->length();
        height = randomInt(5, 15);
        auto pyramid = std::make_unique<MPyramid>(*base, height, 60, CString("Triangular Pyramid"));
        MPyramid* p = pyramid.get();
        solid = std::move(pyramid);
        fitSolid(0.7);
        if (randomChance(50))
            solid->reflect(mirrorLine());
        if (!solidlegibility::readsBadly(*p))
            return true;
    }
    solid.reset();
    return false;
}

bool MIdentifyingSolidsGenerator::buildRectangularPyramid(bool square)
{
    for (int attempt = 0; attempt < kSolidDrawCap; ++attempt) {
        solid.reset();
        dimension1 = randomInt(1, sizeLimit);
        dimension3 = dimension1;
        if (square) {
            dimension2 = dimension1;
        } else {
            // Some other side, less than three times either: always found among 1 to 10.
            bool drawable = false;
            for (int draw = 0; draw < kSolidDrawCap && !drawable; ++draw) {
                dimension2 = randomInt(1, sizeLimit);
                drawable = dimension2 != dimension1
                    && std::max(dimension1, dimension2) / std::min(dimension1, dimension2) < 3;
            }
            if (!drawable)
                continue;
            // With the shorter side first, 4 by 7 and 7 by 4 give the same side entries in the
            // signature.
            if (dimension2 < dimension1)
                std::swap(dimension1, dimension2);
            dimension3 = dimension1;
        }
        // The height is at least about a fifth of the longer side: with a side of 10 it starts at
        // 2.
        height = randomInt(std::max(1, roundToInt(std::max(dimension1, dimension2) / 5)), sizeLimit);
        int tilt = 65;
        int baseTurn = -30;
        if (fields.allowRotations) {
            tilt = randomInt(55, 75);
            baseTurn = randomInt(-50, -30);
        }
        auto pyramid = std::make_unique<MRectangularPyramid>(
            dimension1, dimension2, height, baseTurn, tilt, CString("Rectangular Pyramid"));
        MPyramid* p = pyramid.get();
        solid = std::move(pyramid);
        fitSolid(0.8);
        solid->markBaseRightAngles(0.75, 255);
        solid->addBaseTicks(1, square ? 1 : 2, 1.0, 255);
        // Read before the possible flip, so the limit below is tested on the unmirrored base,
        // while the legibility test sees the drawing as it will appear.
        const double area = baseArea();
        if (randomChance(50))
            solid->reflect(mirrorLine());
        if (area >= 196000 && !solidlegibility::readsBadly(*p))
            return true;
    }
    solid.reset();
    return false;
}

bool MIdentifyingSolidsGenerator::buildRegularPyramid(int sides)
{
    for (int attempt = 0; attempt < kSolidDrawCap; ++attempt) {
        solid.reset();
        // Size and base are new on every try, so the turns below do not add up over the tries as
        // they do in buildRegularPrism.
        dimension1 = randomInt(sizeLimit / 2, sizeLimit, true);
        MPolygon base(sides, dimension1 * 10, CString("Polygon Pyramid"));
        base.centreAtOrigin();
        if (fields.allowRotations) {
            base.rotate(kOrigin, randomInt(8, 14));
            base.rotate(kOrigin, randomInt(0, roundToInt(180.0 / sides)));
        }
        height = randomInt(sizeLimit / 2, sizeLimit, true);
        auto pyramid = std::make_unique<MPyramid>(base, height * 10, randomInt(40, 70), CString());
        MPyramid* p = pyramid.get();
        solid = std::move(pyramid);
        fitSolid(0.6);
        if (!solidlegibility::readsBadly(*p))
            return true;
    }
    solid.reset();
    return false;
}

bool MIdentifyingSolidsGenerator::buildCylinder()
{
    bool readable = false;
    for (int attempt = 0; attempt < kSolidDrawCap && !readable; ++attempt) {
        radius = randomInt(1, sizeLimit);
        height = randomInt(std::max(1, roundToInt(radius * 0.5)), sizeLimit);
        // A tilt of 0 lets the cylinder choose its own.
        auto cylinder = std::make_unique<MCylinder>(height, radius, 0, CString("Cylinder"));
        MCylinder* c = cylinder.get();
        solid = std::move(cylinder);
        fitSolid(0.7);
        readable = !c->areEllipsesTooClose();
    }
    // The last refused try is still in solid here, so it has to be dropped before failure is
    // reported.
    if (!readable) {
        solid.reset();
        return false;
    }
    // The turn comes after the ellipse test, which is made on the cylinder as first drawn;
    // buildSolid checks the labels after the turn.
    if (fields.allowRotations && randomChance(40))
        solid->rotate(kOrigin, 90);
    return true;
}

bool MIdentifyingSolidsGenerator::buildCone()
{
    bool readable = false;
    for (int attempt = 0; attempt < kSolidDrawCap && !readable; ++attempt) {
        radius = randomInt(1, sizeLimit);
        // Past half the limit the low bound wins: the cone is twice as tall as its radius.
        height = randomInt(std::max(1, roundToInt(2 * radius)), sizeLimit);
        auto cone = std::make_unique<MCone>(height, radius, 0, CString("Cone"));
        MCone* c = cone.get();
        solid = std::move(cone);
        fitSolid(0.7);
        readable = !c->isApexOverBase();
    }
    if (!readable) {
        solid.reset();
        return false;
    }
    // With rotations on, about half the cones are turned by 90 or 180 degrees, onto their side or
    // upside down.
    if (fields.allowRotations && randomChance(50))
        solid->rotate(kOrigin, 90 * randomInt(1, 2));
    return true;
}

// About two spheres in three get a whole radius from 1 to 10, the others one from 0.5 to 10 in
// tenths. Nothing is tested here, so a single pass is enough.
bool MIdentifyingSolidsGenerator::buildSphere()
{
    // The drawing is the same for every radius; the radius tells questions apart.
    radius = randomChance(66) ? randomInt(1, sizeLimit) : randomInt(5, 10 * sizeLimit) / 10.0;
    solid = std::make_unique<MSphere>(10, 70, CString("Sphere"));
    fitSolid(randomInt(5, 6) / 10.0);
    return true;
}
