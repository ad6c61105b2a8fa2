/*
 * Builds questions on the distance between two points that share one coordinate, together with
 * their answers and wrong answers. buildQuestion picks the direction, draws the points, turns them
 * into an unsimplified expression and derives the distance from it, then fills the question as a
 * plane, as coordinates or both. It ends by saving the points and the distance, which
 * makeWrongAnswer reads, so a question must be built before wrong answers are asked for. A failed
 * draw or a repeated question asks for a restart and leaves that saved state as it was.
 */
#include "generators/rational-numbers/MCoordinatePlaneDistancesGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MGeometryGraph.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"

#include <algorithm>
#include <array>
#include <cstdlib>

ZV_IMPLEMENT_SERIAL(MCoordinatePlaneDistancesGenerator, "CObject", 1)

namespace {

constexpr int kPointBlue = 0xFF0000;
constexpr int kPointRed = 0x0000FF;

// The text carries its own leading space, and only exactly 1 takes the singular.
CString distanceUnitText(const MExpression& value)
{
    return value.isLeafEqualTo(1) ? CString(" unit") : CString(" units");
}

// Transforms a copy, because the caller still shows the work in its unsimplified form beside the
// value.
MExpression simplifiedDistance(const MExpression& work)
{
    MExpression value(work);
    value.transform(601, nullptr);
    return value;
}

MExpression absoluteValueOf(int n)
{
    MExpression out;
    MExpression::makeAbs(out, MExpression(n));
    return out;
}

MExpression distanceSum(MExpression a, MExpression b)
{
    return MExpression(MExpression::Sum, new MExpression(std::move(a)), new MExpression(std::move(b)));
}

// a - b kept as written: the sum of a and the negated b, so 5 - 0 stays 5 - 0.
MExpression distanceDifference(MExpression a, const MExpression& b)
{
    MExpression negated;
    MExpression::makeNegation(b, negated);
    return distanceSum(std::move(a), std::move(negated));
}

// The labelled point of the plane: the letter sits diagonally outside the point, away from
// both axes.
void addLabelledPoint(MGeometryGraph& plane, const QPoint& p, char letter)
{
    auto* dot = new MPointElement(p.x(), p.y(), CString());
    dot->style.setColor(kPointBlue, 255);
    dot->style.setWidth(90);
    plane.addPoint(dot);
    // A coordinate of 0 counts as positive here, so a point at (0, -3) gets its letter to the
    // lower right and the direction is never a zero vector.
    const MVector away(p.x() >= 0 ? 1 : -1, p.y() >= 0 ? 1 : -1);
    auto* label = new MLabel(makeItalicLabel(letter, 10, kPointBlue));
    // buildQuestion finds the letters by the "Point Label" part of this name when it moves them to
    // the answer, so both texts must agree.
    label->setName(formatString("Point Label %c", letter));
    label->position = MPoint(p.x(), p.y()) + away.unit() * 0.5;
    label->setDirection(away);
    plane.addLabel(label);
}

} // namespace

MCoordinatePlaneDistancesGenerator::MCoordinatePlaneDistancesGenerator()
    : MTopicGenerator(kCoordinatePlaneDistancesTable, 742, WrongAnswersFromBuilder)
{
}

MCoordinatePlaneDistancesGenerator::~MCoordinatePlaneDistancesGenerator() = default;

MExpression MCoordinatePlaneDistancesGenerator::distanceExpression(int ax, int ay, int bx, int by)
{
    // Only one axis enters the work. For (2, 3) and (2, -4) the x's agree, so u is 3 and v is -4.
    const int u = ax == bx ? ay : ax;
    const int v = ax == bx ? by : bx;
    // Larger minus smaller keeps the result from going negative: 1 and 4 give 4 - 1. Zero belongs
    // to this case, so no absolute value is put around it.
    if (u >= 0 && v >= 0)
        return distanceDifference(MExpression(std::max(u, v)), MExpression(std::min(u, v)));
    // On opposite sides of 0 the two distances to 0 add up: 3 and -4 give 3 + abs(-4), which is 7.
    // The next case is its mirror image.
    if (u >= 0)
        return distanceSum(MExpression(u), absoluteValueOf(v));
    if (v >= 0)
        return distanceSum(absoluteValueOf(u), MExpression(v));
    // Of two negatives the smaller lies farther from 0, so it goes first: -1 and -4 give abs(-4) -
    // abs(-1), which is 3.
    return distanceDifference(absoluteValueOf(std::min(u, v)), absoluteValueOf(std::max(u, v)));
}

// The flag picks only the heading and is not checked against the work. That lets callers pair a
// right expression with the wrong axis on purpose.
MMathList MCoordinatePlaneDistancesGenerator::workAnswer(bool horizontal, const MExpression& work)
{
    MMathList list(MMathObject(horizontal ? "x coordinates" : "y coordinates"));
    const MExpression value = simplifiedDistance(work);
    MMathList line { MMathObject(work) };
    line.append(MMathObject(" = "));
    line.append(MMathObject(value));
    line.append(MMathObject(distanceUnitText(value)));
    list.appendLine(line);
    return list;
}

bool MCoordinatePlaneDistancesGenerator::drawPoints(
    const CoordinatePlaneDistancesFields& settings, bool horizontal, QPoint& a, QPoint& b)
{
    // One less than the plane's limit, 4 or 9, keeps the points off the border.
    const int M = (settings.planeSize == 0 ? 5 : 10) - 1;
    const bool even = settings.planeSize == 2;
    // p and q are the coordinates that differ, and s below is the one both points share. The
    // quadrant setting governs p and q only; s may have either sign or be 0.
    int p = 0, q = 0;
    bool found = false;
    for (int draw = 0; draw < kMaxKitDraws && !found; ++draw) {
        switch (settings.quadrants) {
        case 0:
            p = randomInt(1, M);
            q = randomInt(1, M);
            break;
        case 1:
            p = -randomInt(1, M);
            q = -randomInt(1, M);
            break;
        case 2:
            // Opposite signs put the points on either side of an axis; the coin toss decides
            // whether A or B gets the positive value.
            if (randomChance(50)) {
                p = randomInt(1, M);
                q = -randomInt(1, M);
            } else {
                p = -randomInt(1, M);
                q = randomInt(1, M);
            }
            break;
        default:
            p = randomInt(-M, M);
            q = randomInt(-M, M);
            break;
        }
        // The test is for a remainder other than 0, not for 1, because in C++ an odd negative
        // number leaves -1.
        found = p != q && !(even && (p % 2 != 0 || q % 2 != 0));
    }
    int s = 0;
    bool shared = false;
    for (int draw = 0; draw < kMaxKitDraws && !shared; ++draw) {
        s = randomInt(-M, M);
        shared = !(even && s % 2 != 0);
    }
    // a and b are written only after both draws succeed, so a false result leaves the caller's
    // points unchanged.
    if (!found || !shared)
        return false;
    a = horizontal ? QPoint(p, s) : QPoint(s, p);
    b = horizontal ? QPoint(q, s) : QPoint(s, q);
    return true;
}

void MCoordinatePlaneDistancesGenerator::buildQuestion(bool answerOnly)
{
    const CoordinatePlaneDistancesFields& f = fields;
    const int R = f.planeSize == 0 ? 5 : 10;
    // With either direction the answer names the coordinates worked with: the set asks both
    // about as often, by what it holds (a held pair sharing x lies on a vertical line).
    const bool horizontal = f.orientation == 1
        || (f.orientation == 2
            && leastHeldCase(2, [](const MQuestion::Signature& held) { return held[1] == held[3] ? 0 : 1; }) == 1);
    QPoint a, b;
    if (!drawPoints(f, horizontal, a, b)) {
        requestRestart();
        return;
    }
    // The coordinates must stay first and in this order: the direction choice above reads the two
    // x's of held questions at places 1 and 3.
    m_signatureInts = { a.x(), a.y(), b.x(), b.y(), f.complexity + 1, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    const MExpression work = distanceExpression(a.x(), a.y(), b.x(), b.y());
    const MExpression distance = simplifiedDistance(work);

    if (f.complexity == 0 || f.complexity == 1) {
        const double size = f.planeSize == 1 ? 3600 : 2880;
        auto plane = std::make_unique<MGeometryGraph>(-R, R, -R, R, size, size, CString("Work Graph"));
        plane->setXAxisLabel("x");
        plane->setYAxisLabel("y");
        plane->addAxesAndGrid(1, 1, 1, 1, 1, 1, 0);
        addLabelledPoint(*plane, a, 'A');
        addLabelledPoint(*plane, b, 'B');
        if (f.complexity == 0) {
            m_questionContent.appendShape(plane.release());
        } else {
            // The dots and letters move out of the plane before it is handed over. The work shape
            // is then the blank plane, and the answer shape holds just the points in red.
            auto answer = std::make_unique<MShape>(CString("Answer Shape"));
            plane->moveElementsOfType<MPointElement>(answer.get());
            plane->moveElementsNamed<MLabel>("Point Label", 1, answer.get());
            MShape::setColorRecursive(answer.get(), kPointRed, nullptr, 1);
            m_current->setWorkShape(plane.release());
            m_current->setAnswerShape(answer.release());
            m_current->setAlwaysShowWorkShape(1);
            m_current->setStillShowAnswerWithWorkShape(1);
        }
    }
    if (f.complexity == 1 || f.complexity == 2) {
        m_questionContent.clear();
        m_questionContent.append(MMathObject(MExpression("A")));
        m_questionContent.append(MMathObject(MOrderedPair(MExpression(a.x()), MExpression(a.y()))));
        m_questionContent.append(MMathObject(", "));
        m_questionContent.append(MMathObject(MExpression("B")));
        m_questionContent.append(MMathObject(MOrderedPair(MExpression(b.x()), MExpression(b.y()))));
    }

    if (f.showWork) {
        m_answerContent = workAnswer(horizontal, work);
        // The right expression under the wrong axis name. makeWrongAnswer reckons with this line
        // when it chooses its own headings.
        addCandidate(workAnswer(!horizontal, work));
    } else {
        m_answerContent = MMathList(MMathObject(distance));
        m_answerContent.append(MMathObject(distanceUnitText(distance)));
    }
    // Reached only once the question stands, so the saved points match what is shown. The wrong
    // works of the previous question must go, or they would count as already offered for this one.
    pointA = a;
    pointB = b;
    lastDistance = distance;
    wrongWork.clear();
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

void MCoordinatePlaneDistancesGenerator::setDirections()
{
    setDescription("Distances on the Coordinate Plane");
    CString directions("Find the distance between points [A] and [B].");
    // Only with this setting does the answer contain an axis name and an expression, so only then
    // may the directions ask for them.
    if (fields.showWork)
        directions += "  State whether you worked with x or y coordinates.  Then, show what addition or subtraction "
                      "expression you used to find the distance.";
    setGeneratedDirections(directions);
}

MMathList MCoordinatePlaneDistancesGenerator::makeWrongAnswer()
{
    if (fields.showWork) {
        // A 0 is replaced by 1, so no wrong work has a term of 0. Different coordinates can become
        // equal this way, which is why distinct rows are counted below instead of assumed.
        const auto nonZero = [](int c) { return c == 0 ? 1 : c; };
        const int ax = nonZero(pointA.x()), ay = nonZero(pointA.y());
        const int bx = nonZero(pointB.x()), by = nonZero(pointB.y());
        // Each mistake pairs a coordinate with one of the other axis; the rows are the cases
        // in the order they are tried, vertical pairs first, then horizontal ones.
        const std::array<int, 4> mistakes[2][4] = {
            { { ax, bx, bx, by }, { ax, ax, bx, by }, { ax, ay, bx, bx }, { ax, ax, bx, by } },
            { { by, ay, bx, by }, { ay, ay, bx, by }, { ax, ay, by, by }, { ay, ay, bx, by } },
        };
        // The chances are chained: about 25% for mistake 0, 25% for 1, 13% for 2 and the remaining
        // 38% for 3.
        int mistake = 3;
        if (randomChance(25))
            mistake = 0;
        else if (randomChance(33))
            mistake = 1;
        else if (randomChance(25))
            mistake = 2;
        // Rows often coincide. For A(2, 3) and B(2, -4), rows 0, 1 and 3 are all {2, 2, 2, -4},
        // giving 2 + abs(-4), and row 2 is {2, 3, 2, 2}, giving 3 - 2.
        const auto& row = mistakes[pointA.x() == pointB.x() ? 0 : 1];
        // Every work this question can offer has been offered: each is now one of the choices
        // or equal to one, so no further draw can fill the next place. Ending the question
        // here spares the choice filler hundreds of draws that are all refused.
        int distinctMistakes = 0;
        for (size_t i = 0; i < std::size(row); ++i)
            distinctMistakes += std::find(row, row + i, row[i]) == row + i ? 1 : 0;
        // Each distinct work can appear under two headings, so two distinct works allow four
        // entries.
        if (int(wrongWork.size()) >= 2 * distinctMistakes) {
            requestRestart();
            return {};
        }
        const std::array<int, 4>& w = row[mistake];
        // The key's word goes with one wrong work only, and each work is first offered with
        // one word: the other word's line already stands with the key's work, so neither of
        // the key's lines is in most of the choices. A work takes its second word once every
        // work has been offered.
        const int keyWord = pointA.y() == pointB.y() ? 1 : 0;
        const auto offered = [this, &w](int word) {
            return wrongWork.count({ word, w[0], w[1], w[2], w[3] }) > 0;
        };
        const auto offeredWithWord = [this](int word) {
            return std::any_of(wrongWork.cbegin(), wrongWork.cend(), [word](const auto& made) { return made.first[0] == word; });
        };
        // The first wrong work gets the key's heading, and works drawn for the first time after it
        // get the other.
        int word = offeredWithWord(keyWord) ? 1 - keyWord : keyWord;
        if (offered(0) || offered(1)) {
            int worksOffered = 0;
            for (size_t i = 0; i < std::size(row); ++i) {
                const auto& r = row[i];
                const bool first = std::find(row, row + i, r) == row + i;
                worksOffered += first && (wrongWork.count({ 0, r[0], r[1], r[2], r[3] }) > 0
                                             || wrongWork.count({ 1, r[0], r[1], r[2], r[3] }) > 0)
                    ? 1
                    : 0;
            }
            word = offered(keyWord) ? 1 - keyWord : keyWord;
            // While some work is still unoffered, or when this one has used both headings, an
            // entry already made is returned again. The map does not grow, and a later draw has to
            // bring something new.
            if (worksOffered < distinctMistakes || (offered(0) && offered(1)))
                word = offered(0) ? 0 : 1;
        }
        const std::array<int, 5> key { word, w[0], w[1], w[2], w[3] };
        auto known = wrongWork.find(key);
        if (known == wrongWork.end())
            known = wrongWork.emplace(key, workAnswer(word == 1, distanceExpression(w[0], w[1], w[2], w[3]))).first;
        return known->second;
    }
    int distance = 0;
    lastDistance.asInteger(distance);
    // Used if no draw passes the test below; it can never equal the right distance.
    int wrong = distance + 6;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        // k - 6 is the error added to the distance. The one disabled option has index 6 counting
        // from 0, the error that would give the right answer back.
        const int k = randomEnabledOption13(true, true, true, true, true, true, false, true, true, true, true, true, true);
        // Wrong distances are at least 3: for a distance of 4 an error of -1 passes and -2 is
        // drawn again.
        if (distance + k - 6 > 2) {
            wrong = distance + k - 6;
            break;
        }
    }
    const MExpression value(wrong);
    MMathList list { MMathObject(value) };
    list.append(MMathObject(distanceUnitText(value)));
    return list;
}
