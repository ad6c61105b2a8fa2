/*
 * Makes questions with MIdentifyingSolidsGenerator and checks each against facts about thirteen
 * solids that the tests hold themselves. The centre is checkQuestion: it takes the kind from the
 * question's signature, looks it up in kSolids, reads the drawn figure back through readFigure,
 * then compares the answer, choices, spacing and texts with what expectedAnswer and kTexts give
 * for the complexity. The sweep and the filled-set tests run through it, while others cover
 * registration, the dialog, the stored record and the geometry of pyramids and triangular prisms.
 * Tests that draw questions directly seed the random numbers first with zvSrand. A question
 * belongs to its maker's caller until acceptQuestion takes it.
 */
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CObject.h"
#include "core/model/MException.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "generators/solids/MIdentifyingSolidsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace identifying_solids_test {

using namespace zvtest;
using Generator = MIdentifyingSolidsGenerator;
using Fields = IdentifyingSolidsFields;

namespace {

// Adds nothing to TopicTest; it gives the tests below their suite name.
class IdentifyingSolids : public TopicTest
{
};

// ---- the test's own facts about the solids

enum class Family
{
    // Two equal bases joined by side faces; countsOf gives this family its own formula.
    Prism,
    Pyramid,
    // No polygon base and no counts: these solids are asked about only at complexities 0 and 2.
    Round
};

// One solid with the answers it should give; the compared texts must match the generator's to the
// letter.
struct SolidRow
{
    // The number found in the signature's second int. Kind 4 has no row, so a kind is not an index
    // into the table.
    int kind;
    // The expected answer at complexity 5.
    const char* name;
    Family family;
    int baseSides; // 0 for the round solids
    // The expected answer at complexity 4, and the input of facesNamed, so each part must read as
    // a number, a space and a lower-case word. Empty for round solids, which that complexity does
    // not draw.
    const char* composition;
};

// The round solids must keep 12, 13 and 14 in this order: mayBeDrawn tests that range and
// checkQuestion subtracts 12 to pick the part name it expects.
const SolidRow kSolids[] = {
    { 1, "triangular prism", Family::Prism, 3, "2 triangles, 3 rectangles" },
    { 2, "square prism", Family::Prism, 4, "2 squares, 4 rectangles" },
    { 3, "rectangular prism", Family::Prism, 4, "6 rectangles" },
    { 5, "pentagonal prism", Family::Prism, 5, "2 pentagons, 5 rectangles" },
    { 6, "hexagonal prism", Family::Prism, 6, "2 hexagons, 6 rectangles" },
    { 7, "triangular pyramid", Family::Pyramid, 3, "4 triangles" },
    { 8, "square pyramid", Family::Pyramid, 4, "1 square, 4 triangles" },
    { 9, "rectangular pyramid", Family::Pyramid, 4, "1 rectangle, 4 triangles" },
    { 10, "pentagonal pyramid", Family::Pyramid, 5, "1 pentagon, 5 triangles" },
    { 11, "hexagonal pyramid", Family::Pyramid, 6, "1 hexagon, 6 triangles" },
    { 12, "cylinder", Family::Round, 0, "" },
    { 13, "cone", Family::Round, 0, "" },
    { 14, "sphere", Family::Round, 0, "" },
};

// Finds a row by its kind, or null for a number without one, such as 4; checkQuestion turns that
// null into a failure text.
const SolidRow* solidRow(int kind)
{
    for (const SolidRow& row : kSolids) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// Faces, edges and vertices from the base: a prism has two bases and a side face, three
// edges and two vertices per base side; a pyramid one base and a side face, two edges and
// one vertex per base side, and its apex.
struct Counts
{
    // The order matters, because countsOf fills the three by position.
    int faces, edges, vertices;
};
Counts countsOf(const SolidRow& s)
{
    // With n = 3 a prism gets 5 faces, 9 edges and 6 vertices; with n = 4 a pyramid gets 5, 8 and
    // 5. A round solid would fall into the pyramid branch and get 1, 0 and 1, so callers ask only
    // about polyhedra.
    const int n = s.baseSides;
    return s.family == Family::Prism ? Counts { n + 2, 3 * n, 2 * n } : Counts { n + 1, 2 * n, n + 1 };
}

// The faces a composition text names ("2 triangles, 3 rectangles": 5).
int facesNamed(const QString& composition)
{
    // Matches a count and its polygon word, capturing only the count. Static, so the pattern is
    // built once for the many questions checked.
    static const QRegularExpression number(QStringLiteral("(\\d+) [a-z]+"));
    // Stays 0 for an empty text, which has no match.
    int total = 0;
    for (auto it = number.globalMatch(composition); it.hasNext();)
        total += it.next().captured(1).toInt();
    return total;
}

// The answer the complexity asks for, worked out here.
QString expectedAnswer(const SolidRow& s, int complexity)
{
    // Complexities 0 to 2 ask for a class, 3 for counts, 4 for the polygons and 5 for the name.
    switch (complexity) {
    case 0:
        return s.family == Family::Round ? QStringLiteral("Non-polyhedron") : QStringLiteral("Polyhedron");
    // This two-way choice would call a cone a pyramid. It holds because round solids are neither
    // drawn nor offered as wrong choices at complexity 1.
    case 1:
        return s.family == Family::Prism ? QStringLiteral("Prism") : QStringLiteral("Pyramid");
    case 2:
        return s.family == Family::Prism  ? QStringLiteral("Prism")
            : s.family == Family::Pyramid ? QStringLiteral("Pyramid")
                                          : QStringLiteral("Neither");
    case 3: {
        // The square prism gives "Faces: 6, Edges: 12, Vertices: 8".
        const Counts c = countsOf(s);
        return QStringLiteral("Faces: %1, Edges: %2, Vertices: %3").arg(c.faces).arg(c.edges).arg(c.vertices);
    }
    case 4:
        return QString::fromLatin1(s.composition);
    default:
        return QString::fromLatin1(s.name);
    }
}

// The square and rectangular twin of a kind, or 0.
int twinOf(int kind)
{
    // The mapping runs both ways, so whichever of the pair is drawn, the other is found. 0 matches
    // no row's kind, so a solid without a twin excludes nothing.
    switch (kind) {
    case 2:
        return 3;
    case 3:
        return 2;
    case 8:
        return 9;
    case 9:
        return 8;
    default:
        return 0;
    }
}

// The texts the set should carry for one complexity.
struct ComplexityTexts
{
    const char* directions;
    const char* description;
};
// Indexed by complexity, so the rows must stay in the order 0 to 5.
const ComplexityTexts kTexts[6] = {
    { "Classify each solid as a polyhedron or a non-polyhedron.", "Polyhedra vs Non-polyhedra" },
    { "Classify each polyhedron as a prism or a pyramid.", "Polyhedra: Prisms vs. Pyramids" },
    { "Classify each solid as a prism, pyramid, or neither.", "Solids: Prisms vs. Pyramids vs. Neither" },
    { "Find the number of faces, edges, and vertices of each polyhedron.", "Polyhedra Faces, Edges, and Vertices" },
    { "Determine which polygons are needed to compose each polyhedron.", "Polyhedra Composition from Polygons" },
    { "Name each polyhedron.", "Naming Polyhedra" },
};

// Whether the settings let the kind be drawn.
bool mayBeDrawn(const Fields& f, int kind)
{
    // Position is kind minus 1, so kind 7 reads flags[6], the triangular pyramid. The fixed 0
    // holds the place of kind 4, which keeps the later kinds aligned and kind 4 refused.
    const qint32 flags[]
        = { f.triangularPrism, f.squarePrism, f.rectangularPrism, 0, f.pentagonalPrism, f.hexagonalPrism,
              f.triangularPyramid, f.squarePyramid, f.rectangularPyramid, f.pentagonalPyramid, f.hexagonalPyramid };
    // Only "polyhedron or not" and "prism, pyramid or neither" have an answer for a round solid.
    const bool roundAsked = f.complexity == 0 || f.complexity == 2;
    // Decided before the array is read: there are eleven flags, and kind 12 would index past the
    // last one. The round solids have no setting of their own.
    if (kind >= 12)
        return roundAsked && kind <= 14;
    bool any = false;
    for (qint32 flag : flags)
        any = any || flag != 0;
    // With nothing checked and no round solids to fall back on, the triangular prism is the one
    // solid left to draw. At complexities 0 and 2 the last line refuses every polyhedron instead,
    // leaving the round solids.
    if (!any && !roundAsked)
        return kind == 1;
    return kind >= 1 && flags[kind - 1] != 0;
}

// The one text item of an answer or choice list; empty otherwise.
QString plainText(const MMathList& list)
{
    const MMathObject* item = list.itemAt(0);
    // A list of several items, or one item that is not text, also gives the empty string. No
    // expected answer that can come up is empty, so such a choice fails the comparison instead of
    // passing unnoticed.
    if (list.count() != 1 || !item || !item->text())
        return {};
    return item->text()->ToQString();
}

// The family and base of the drawn solid, read off the figure: a polygon base (with a top
// polygon for a prism) or the round solids' ellipses.
struct DrawnSolid
{
    // Stays false on each early return of readFigure, so a figure that was not recognised is never
    // compared with a row.
    bool ok = false;
    Family family = Family::Round;
    // Stays 0 unless the first element is a polygon.
    int baseSides = 0;
    QString roundPart; // "Top" (cylinder), "Base" (cone) or "Outline" (sphere)
    // Every element's name in drawing order, kept for the message about an unreadable figure.
    QStringList names;
    // Width and height stay 0 when the figure reports no bounds; the size test in checkQuestion
    // then rejects it as too small.
    int width = 0;
    int height = 0;
};

// An element name for that part of a solid ("Base", "Triangular Prism Base"): a solid with an
// empty name gives its parts their bare names.
bool namesPart(const QString& name, const QString& part)
{
    // The space before the part is required, so "Triangular Prism Base" matches "Base" while a
    // longer word that merely ends in those letters does not.
    return name == part || name.endsWith(QLatin1Char(' ') + part);
}

// Works from the drawn elements alone and never looks at the signature, so checkQuestion can set
// the two against each other.
DrawnSolid readFigure(MExpQuestion& q)
{
    DrawnSolid d;
    MMathList shown = q.getQuestion();
    // A question must be one line holding one figure; anything else is returned with ok still
    // false.
    if (shown.lineCount() != 1)
        return d;
    const QList<MShape*> figures = lineFigures(*shown.line(0));
    if (figures.size() != 1)
        return d;
    const MShape& figure = *figures.at(0);
    QStringList names;
    // The loop ends at the first null element, so no element count is needed.
    for (int i = 0; const MGeometryElement* e = figure.elementAt(i); ++i)
        names << e->name.ToQString();
    d.names = names;
    int left = 0, right = 0, bottom = 0, top = 0;
    if (figure.getBounds(MIntPoint(0, 0), left, right, bottom, top, 0)) {
        d.width = right - left;
        // The absolute value makes the height independent of which way the vertical axis runs.
        d.height = std::abs(top - bottom);
    }
    // A polygon as first element marks a prism or pyramid; the round solids are told apart by part
    // names further down.
    if (const auto* base = dynamic_cast<const MPolygon*>(figure.elementAt(0))) {
        // Sides are numbered from 1 and a null one ends the count: a square finds sides 1 to 4,
        // gets null for 5 and leaves baseSides at 4.
        while (base->side(d.baseSides + 1))
            ++d.baseSides;
        // A prism has its top polygon straight after the base. In a pyramid the second element is
        // an edge, so the cast gives null and the family becomes Pyramid.
        const auto* second = dynamic_cast<const MPolygon*>(figure.elementAt(1));
        d.family
            = second && namesPart(second->name.ToQString(), QStringLiteral("Top")) ? Family::Prism : Family::Pyramid;
        // The polygon must also be named as the base; otherwise the figure counts as unreadable
        // even though its sides were counted.
        d.ok = namesPart(names.first(), QStringLiteral("Base"));
        return d;
    }
    // Any element may carry these names, not just the first. "Outline" is tried last and so wins
    // if both were present.
    for (const char* part : { "Top", "Outline" }) {
        for (const QString& n : names) {
            if (namesPart(n, QLatin1String(part)))
                d.roundPart = QLatin1String(part);
        }
    }
    // "Base" counts only when neither other part was found, so a figure with both a base and a top
    // reads as a cylinder, not a cone.
    if (d.roundPart.isEmpty() && !names.isEmpty() && namesPart(names.first(), QStringLiteral("Base")))
        d.roundPart = QStringLiteral("Base");
    d.ok = !d.roundPart.isEmpty();
    return d;
}

// Everything one question must satisfy, worked from its own figure and signature.
QString checkQuestion(Generator& set, const Fields& f, MExpQuestion& q, QSet<int>* kindsSeen = nullptr)
{
    // As read by these tests, int 0 is the kind code, int 1 the solid, ints 2 to 4 side lengths,
    // int 5 holds a prism's length in its last two decimal digits, and int 6 is 0.
    const MQuestion::Signature& s = q.signature();
    if (s[0] != Generator::kKindCode || s[6] != 0)
        return QStringLiteral("signature kind code or last int");
    const int kind = s[1];
    const SolidRow* row = solidRow(kind);
    // Must come before the row is used below; kind 4 is among those that stop here.
    if (!row)
        return QStringLiteral("kind %1 is no solid that is drawn").arg(kind);
    if (!mayBeDrawn(f, kind))
        return QStringLiteral("kind %1 is not allowed here").arg(kind);
    // Recorded only after the kind proved known and allowed, so the sweep's final set cannot be
    // filled by a kind that should not appear.
    if (kindsSeen)
        kindsSeen->insert(kind);

    // The figure shows that solid.
    const DrawnSolid drawn = readFigure(q);
    if (!drawn.ok)
        return QStringLiteral("unreadable figure: %1").arg(drawn.names.join(QLatin1Char('|')));
    // Fitted into 2880 by 2160 twips, then shrunk by 0.8 and the solid's own factor (0.5 to
    // 1); a turn after fitting may stand it on end, and the base marks reach a little out.
    const int longest = std::max(drawn.width, drawn.height);
    // The limits come to 2304 + 120 = 2424 twips above and 1728 / 2 = 864 below. Only the longer
    // dimension is tested, since a turn can swap width and height.
    if (longest > 2880 * 8 / 10 + 120 || longest < 2160 * 8 / 10 / 2)
        return QStringLiteral("figure %1 by %2 twips").arg(drawn.width).arg(drawn.height);
    if (row->family != Family::Round) {
        // Square and rectangular bases both have four sides, so this test cannot tell them apart;
        // the side lengths below do.
        if (drawn.family != row->family || drawn.baseSides != row->baseSides)
            return QStringLiteral("figure has %1 base sides, %2")
                .arg(drawn.baseSides)
                .arg(drawn.family == Family::Prism ? "prism" : "pyramid");
        // Equal sides are required for kinds 2 and 8 and forbidden for 3 and 9. A rectangular
        // prism with sides 4 and 4 fails here, as its proper name would be square prism.
        if (row->baseSides == 4 && (s[2] == s[3]) != (kind == 2 || kind == 8))
            return QStringLiteral("a square base with sides %1 and %2").arg(s[2]).arg(s[3]);
    } else {
        static const char* parts[] = { "Top", "Base", "Outline" };
        // Kinds 12, 13 and 14 pick "Top", "Base" and "Outline" in turn.
        if (drawn.roundPart != QLatin1String(parts[kind - 12]))
            return QStringLiteral("round figure%1").arg(drawn.roundPart);
    }

    // The counts obey Euler's formula and the composition names every face.
    if (row->family != Family::Round) {
        const Counts c = countsOf(*row);
        // Tests the table and countsOf rather than the generator: a pentagonal prism gives 7 - 15
        // + 10 = 2.
        if (c.faces - c.edges + c.vertices != 2)
            return QStringLiteral("Euler's formula");
        // "2 pentagons, 5 rectangles" names 7 faces, the same as n + 2 for n = 5. A mistyped row
        // fails here before it is used to judge an answer.
        if (facesNamed(QString::fromLatin1(row->composition)) != c.faces)
            return QStringLiteral("the composition names %1 faces")
                .arg(facesNamed(QString::fromLatin1(row->composition)));
    }

    // The answer is found through answerIndex, so its place among the choices does not matter.
    const QString answer = plainText(q.choice(q.answerIndex()));
    if (answer != expectedAnswer(*row, f.complexity))
        return QStringLiteral("answer \"%1\", expected \"%2\"").arg(answer, expectedAnswer(*row, f.complexity));

    // The choices: as many as the complexity carries, all filled, the wrong ones wrong,
    // distinct and answers of solids that may be offered.
    const int carried = f.complexity <= 1 ? 2 : f.complexity == 2 ? 3 : 5;
    if (q.choiceCount() != carried)
        return QStringLiteral("%1 choices").arg(q.choiceCount());
    // Class questions show every choice they carry. The others carry five but show no more than
    // the user's preference: with NumChoices at 4, four of the five are shown.
    const int shown = f.complexity <= 2 ? carried : std::min(5, int(theGlobalObject.preferences.NumChoices.load()));
    if (q.choicesShown() != shown)
        return QStringLiteral("%1 choices shown").arg(q.choicesShown());
    // The helper returns a description of the clash, or an empty string when the choices differ.
    const QString distinct = choicesDistinct(q, carried);
    if (!distinct.isEmpty())
        return distinct;
    // Collects the answers of all solids that could stand as a wrong choice. It may still hold the
    // right answer, for instance "Prism" from another prism, so the loop over the choices also
    // compares with the answer.
    QSet<QString> offered;
    for (const SolidRow& other : kSolids) {
        const bool round = other.family == Family::Round;
        // A twin would make a doubtful wrong choice: a square prism is also a rectangular one, and
        // both have 6 faces, 12 edges and 8 vertices. Round solids are left out where
        // expectedAnswer has nothing meaningful for them.
        if (other.kind == twinOf(kind) || (round && f.complexity != 0 && f.complexity != 2))
            continue;
        offered.insert(expectedAnswer(other, f.complexity));
    }
    for (int i = 0; i < carried; ++i) {
        const QString choice = plainText(q.choice(i));
        if (i == q.answerIndex())
            continue;
        if (choice == answer || !offered.contains(choice))
            return QStringLiteral("wrong choice \"%1\"").arg(choice);
    }

    // Free response needs more room under the figure than multiple choice. The question and the
    // set must agree on it.
    const int space = set.answerType() != 0 ? 400 : 1300;
    if (q.spaceAfter() != space || set.spaceAfter() != space)
        return QStringLiteral("space after %1").arg(q.spaceAfter());
    if (set.directions().ToQString() != QLatin1String(kTexts[f.complexity].directions))
        return QStringLiteral("directions \"%1\"").arg(set.directions().ToQString());
    // The description is trimmed before comparing, while the directions must match exactly.
    if (set.getDescription().ToQString().trimmed() != QLatin1String(kTexts[f.complexity].description))
        return QStringLiteral("description \"%1\"").arg(set.getDescription().ToQString());
    return {};
}

// Leans on the table's defaults having all ten solids on; a default changed to off would quietly
// narrow every test that uses this.
Fields allSolids(int complexity, bool rotations)
{
    Fields f = kIdentifyingSolidsTable.defaults();
    f.complexity = complexity;
    f.allowRotations = rotations ? 1 : 0;
    return f;
}

// Value initialisation clears every flag, rotations included, so a test can switch on just the
// solid it wants.
Fields noSolids(int complexity)
{
    Fields f {};
    f.complexity = complexity;
    return f;
}

// ---- registration

TEST_F(IdentifyingSolids, RegisteredByNameWithItsDialog)
{
    // The class is looked up by name, so a missing registration shows as a null record.
    const CRuntimeClass* record = findRuntimeClass(CString("MIdentifyingSolidsGenerator"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
    EXPECT_EQ(record->schema(), 1);

    // The object made from the record owns its dialog's settings, so it is held until the end of
    // the test.
    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<Generator*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_NE(dynamic_cast<MDeferredChoicesGenerator*>(set), nullptr);
    // A new set holds these placeholders; checkQuestion expects the real texts once a question has
    // been made.
    EXPECT_EQ(set->directions(), CString("DIRECTIONS NOT SET"));
    EXPECT_EQ(set->getDescription(), CString("DESCRIPTION NOT SET"));

    auto* dialog = dynamic_cast<MIdentifyingSolidsOptions*>(set->optionsDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->generator, set);
    // qt_metacast gives null for a class that is not an ancestor, so this pins the dialog directly
    // under MQueryOptions rather than under the standard dialog.
    EXPECT_EQ(dialog->qt_metacast("MStandardQueryOptions"), nullptr);
    EXPECT_NE(dialog->qt_metacast("MQueryOptions"), nullptr);
    EXPECT_NE(dialog->qt_metacast("MMFCDialog"), nullptr);
    EXPECT_EQ(dialog->qt_metacast("MIdentifyingSolidsOptions"), static_cast<void*>(dialog));
    EXPECT_EQ(dialog->qt_metacast(nullptr), nullptr);

    // The class declares its four slots, in order.
    const QMetaObject* meta = dialog->metaObject();
    EXPECT_STREQ(meta->className(), "MIdentifyingSolidsOptions");
    QStringList declared;
    // Starting at methodOffset skips inherited methods, leaving those this class declares itself.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        declared << QString::fromLatin1(meta->method(i).name());
    EXPECT_EQ(declared, (QStringList { "optionsChanged", "setEasyOptions", "setMediumOptions", "setHardOptions" }));
}

// ---- dialog

TEST_F(IdentifyingSolids, DialogTextsPresetsKeepingOneSolidAndExchange)
{
    Generator set;
    auto* d = static_cast<MIdentifyingSolidsOptions*>(set.optionsDialog());
    ASSERT_NE(d, nullptr);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Classifying and Naming Polyhedra"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Figures_to_use_")->title(), QStringLiteral("Options"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Prisms"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_2")->title(), QStringLiteral("Pyramids"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Complexity")->title(), QStringLiteral("Complexity"));
    EXPECT_EQ(widget<QCheckBox>(d, "IDC_PENTAGONALPRISM")->text(), QStringLiteral("Pentagonal"));
    // The trailing space is part of the expected text; the prism box just above has none.
    EXPECT_EQ(widget<QCheckBox>(d, "IDC_PENTAGONALPYRAMID")->text(), QStringLiteral("Pentagonal "));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowRotations")->text(), QStringLiteral("Allow more varied rotations"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityFindPolygonsNeeded")->text(),
        QStringLiteral("Determine polygons needed to compose polyhedron"));

    const char* boxes[] = { "IDC_TRIANGULARPRISM", "IDC_SQUAREPRISM", "IDC_RECTANGULARPRISM", "IDC_PENTAGONALPRISM",
        "IDC_HEXAGONALPRISM", "IDC_TRIANGULARPYRAMID", "IDC_SQUAREPYRAMID", "IDC_RECTANGULARPYRAMID",
        "IDC_PENTAGONALPYRAMID", "IDC_HEXAGONALPYRAMID" };
    // The order is the complexity each button stands for, so radios[k] must set fields.complexity
    // to k.
    const char* radios[] = { "radioButtonComplexityPolyhedraVsNonPolyhedra", "radioButtonBoxComplexityPrismsVsPyramids",
        "radioButtonComplexityPrismsVsPyramidsVsNeither", "radioButtonComplexityFindFacesEdgesVertices",
        "radioButtonComplexityFindPolygonsNeeded", "radioButtonComplexityNamingPolyhedra" };
    for (const char* box : boxes)
        EXPECT_TRUE(widget<QCheckBox>(d, box)->isChecked()) << box;
    EXPECT_TRUE(widget<QRadioButton>(d, radios[0])->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowRotations")->isChecked());

    for (int k = 0; k < 6; ++k) {
        clickIndicator(widget<QRadioButton>(d, radios[k]));
        EXPECT_EQ(d->fields.complexity, k) << radios[k];
    }

    // Clearing every box, the square pyramid last: the triangular prism comes back at once.
    for (const char* box : boxes) {
        if (QLatin1String(box) != QLatin1String("IDC_SQUAREPYRAMID"))
            clickIndicator(widget<QCheckBox>(d, box));
    }
    // Nine boxes are now off, the triangular prism among them, and nothing has been switched back
    // on, because one solid is still checked.
    EXPECT_EQ(d->fields.squarePyramid, 1);
    EXPECT_EQ(d->fields.triangularPrism, 0);
    clickIndicator(widget<QCheckBox>(d, "IDC_SQUAREPYRAMID"));
    EXPECT_EQ(d->fields.squarePyramid, 0);
    EXPECT_EQ(d->fields.triangularPrism, 1);
    EXPECT_TRUE(widget<QCheckBox>(d, "IDC_TRIANGULARPRISM")->isChecked());

    // Every preset turns all ten solids on and keeps the rotations and the answer format.
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowRotations"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // "medium" comes last on purpose: it leaves complexity 1 in force, which the sample check
    // below relies on.
    for (const auto& [button, complexity] : { std::pair { "hard", 5 }, { "easy", 0 }, { "medium", 1 } }) {
        // In the first round the earlier clearing has left most boxes off. In the later rounds
        // this click turns one box off again, so each preset has something to restore.
        clickIndicator(widget<QCheckBox>(d, "IDC_HEXAGONALPRISM"));
        // No preset chooses complexity 3, so each must really change the setting to pass.
        clickIndicator(widget<QRadioButton>(d, radios[3]));
        QTest::mouseClick(widget<QPushButton>(d, button), Qt::LeftButton);
        EXPECT_EQ(d->fields.complexity, complexity) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, radios[complexity])->isChecked()) << button;
        for (const char* box : boxes)
            EXPECT_TRUE(widget<QCheckBox>(d, box)->isChecked()) << button << " " << box;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowRotations")->isChecked()) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << button;
    }

    // The samples follow the dialog: prism or pyramid, two choices.
    ASSERT_TRUE(waitForSamplesOf(d));
    // A slot may be empty, so filled ones are counted; without the count, a dialog with no samples
    // at all would pass.
    int samples = 0;
    for (int slot = 0; slot < d->sampleCount(); ++slot) {
        if (MExpQuestion* sample = d->sample(slot)) {
            ++samples;
            const QString answer = plainText(sample->choice(sample->answerIndex()));
            EXPECT_TRUE(answer == QLatin1String("Prism") || answer == QLatin1String("Pyramid")) << answer.toStdString();
        }
    }
    EXPECT_GT(samples, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("identifying-solids-dialog.png")));

    // First direction of the exchange: a change made in the dialog must arrive in the set's own
    // fields, which are separate from the dialog's.
    clickIndicator(widget<QCheckBox>(d, "IDC_RECTANGULARPYRAMID"));
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.rectangularPyramid, 0);
    EXPECT_EQ(set.fields.allowRotations, 1);
    EXPECT_TRUE(set.isMultipleChoice());

    // Now the other way, with settings that differ from the dialog's in complexity, solids,
    // rotations and answer format, so that a control left unchanged shows up.
    set.fields = noSolids(4);
    set.fields.hexagonalPyramid = 1;
    set.setMultipleChoice(false);
    set.optionsToDialog();
    // optionsToDialog fills the dialog's fields; this call then carries them into the widgets
    // checked below.
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, radios[4])->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "IDC_HEXAGONALPYRAMID")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "IDC_TRIANGULARPRISM")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowRotations")->isChecked());

    // A change of answer format reaches the dialog; other codes change nothing.
    set.setAnswerFormat(MQuestion::MultipleChoice);
    EXPECT_EQ(d->answerType, 1);
    // 7 is not a known format, so the multiple choice set just before must survive.
    set.setAnswerFormat(7);
    EXPECT_TRUE(set.isMultipleChoice());
    set.setAnswerFormat(MQuestion::FreeResponse);
    EXPECT_EQ(d->answerType, 0);
    EXPECT_TRUE(waitForSamplesOf(d));
}

// ---- stored record

TEST_F(IdentifyingSolids, StoredRecordGoldenRoundTripOlderNewerCutAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = allSolids(4, true);
    set.fields.squarePrism = 0;
    set.fields.pentagonalPyramid = 0;
    // Builds the part of the record this class writes: schema, question type, complexity with the
    // ten solid flags as ints, and last the rotations as a single byte.
    const auto tailOf = [](qint32 schema, qint32 questionType, std::vector<qint32> ints, unsigned rotations) {
        Bytes b;
        b.i32(schema).i32(questionType);
        for (qint32 v : ints)
            b.i32(v);
        return QByteArray(b.u8(rotations));
    };
    // The 4 is the complexity. The two zeros in the flags are the square prism and the pentagonal
    // pyramid, the two switched off above, so a swapped pair of fields would show.
    const QByteArray tail = tailOf(1, 1, { 4, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1 }, 1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // A record of schema 0 reads the same fields.
    Generator older;
    loadSet(older, withTail(record, tail.size(), tailOf(0, 1, { 4, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1 }, 1)));
    // Storing it again gives the current record, so an old file is upgraded simply by being read
    // and saved.
    EXPECT_EQ(storeSet(older), record);

    struct Clamped
    {
        // Same order as the expected list: complexity first, then the flags from triangular prism
        // to hexagonal pyramid.
        std::vector<qint32> stored;
        std::vector<qint32> expected; // complexity and the ten flags
    };
    // In the first case complexity 9 comes down to 5, flags 7 and 2 become 1, and -1 becomes 0. In
    // the second, -3 rises to 0 and, since no solid is on, the triangular prism is switched on.
    const Clamped cases[] = {
        { { 9, 7, -1, 1, 0, 0, 0, 0, 0, 0, 2 }, { 5, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1 } },
        { { -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (const Clamped& c : cases) {
        Generator loaded;
        // The dialog is asked for before loading, so that the checks below can see the loaded
        // settings reach it.
        ASSERT_NE(loaded.optionsDialog(), nullptr);
        // Question type 3 is not one of the usual values, yet it must load as multiple choice.
        loadSet(loaded, withTail(record, tail.size(), tailOf(1, 3, c.stored, 0)));
        const Fields& f = loaded.fields;
        const std::vector<qint32> got { f.complexity, f.triangularPrism, f.squarePrism, f.rectangularPrism,
            f.pentagonalPrism, f.hexagonalPrism, f.triangularPyramid, f.squarePyramid, f.rectangularPyramid,
            f.pentagonalPyramid, f.hexagonalPyramid };
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(loaded.isMultipleChoice());
        EXPECT_EQ(f.allowRotations, 0);
        // Loading pushes the settings into the dialog.
        auto* d = static_cast<MIdentifyingSolidsOptions*>(loaded.optionsDialog());
        EXPECT_EQ(d->fields.complexity, c.expected[0]);
        EXPECT_EQ(d->fields.triangularPrism, c.expected[1]);
        EXPECT_EQ(d->answerType, 1);
    }
    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

// ---- correctness

TEST_F(IdentifyingSolids, SweepEveryAnswerAndChoiceFromTheTestsOwnFacts)
{
    // To the sampled settings the loop adds twelve fixed ones, each complexity with and without
    // rotations and all solids on, so that every solid has a chance to appear.
    QList<Fields> combos = sampleSettings(kIdentifyingSolidsTable, 24, 776);
    for (int c = 0; c < 6; ++c)
        combos << allSolids(c, false) << allSolids(c, true);
    Generator set;
    QSet<int> kinds;
    // The set is captured by reference because checkQuestion also reads its directions,
    // description and spacing, which depend on the settings in use.
    sweepQuestions<Generator, Fields>(
        set, combos, 7760, [&](const Fields& f, MExpQuestion& q) { return checkQuestion(set, f, q, &kinds); });
    // Thirteen kinds, with 4 absent. This guards against a sweep that passes only because some
    // solid never came up.
    EXPECT_EQ(kinds, (QSet<int> { 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 })) << "every solid is drawn";
}

// Settings only a changed field can hold (the dialog and the loader keep one solid on): the
// round solids alone, or the triangular prism when they are not asked about.
TEST_F(IdentifyingSolids, WithNoSolidCheckedTheRoundSolidsOrTheTriangularPrism)
{
    Generator set;
    zvSrand(7761);
    struct Row
    {
        // For each complexity, the answers that may come up and the wrong choices that may stand
        // beside them.
        int complexity;
        QSet<QString> answers;
        QSet<QString> wrong;
    };
    // The last row lists the nine other polyhedra: the triangular prism has no twin to leave out,
    // and round solids are not offered when naming.
    const Row rows[] = {
        { 0, { "Non-polyhedron" }, { "Polyhedron" } },
        { 1, { "Prism" }, { "Pyramid" } },
        { 2, { "Neither" }, { "Prism", "Pyramid" } },
        { 5, { "triangular prism" },
            { "square prism", "rectangular prism", "pentagonal prism", "hexagonal prism", "triangular pyramid",
                "square pyramid", "rectangular pyramid", "pentagonal pyramid", "hexagonal pyramid" } },
    };
    for (const Row& row : rows) {
        // Assigned straight to the fields, bypassing the dialog and loader that would switch the
        // triangular prism on.
        set.fields = noSolids(row.complexity);
        for (int i = 0; i < 30; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QString failure = checkQuestion(set, set.fields, *q);
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
            EXPECT_TRUE(row.answers.contains(plainText(q->choice(q->answerIndex())))) << row.complexity;
            for (int c = 0; c < q->choiceCount(); ++c) {
                if (c != q->answerIndex())
                    EXPECT_TRUE(row.wrong.contains(plainText(q->choice(c)))) << row.complexity;
            }
        }
    }
}

// A set of thirty of each complexity holds no two questions with one signature, and every
// question the set keeps passes the checks.
TEST_F(IdentifyingSolids, AFilledSetHasDistinctSignatures)
{
    zvSrand(7762);
    for (int complexity : { 0, 3, 5 }) {
        Generator set;
        // Rotations are on only for the naming complexity, so both ways of drawing are covered
        // without doubling the runs.
        set.fields = allSolids(complexity, complexity == 5);
        int made = 0;
        // The limit of 300 attempts keeps a generator that repeats itself from looping forever;
        // the count asserted afterwards then fails.
        for (int attempt = 0; attempt < 300 && set.questionCount() < 30; ++attempt) {
            MExpQuestion* q = set.makeQuestion();
            ASSERT_NE(q, nullptr);
            ++made;
            // A refused question still belongs to the caller and must be deleted here; an accepted
            // one is the set's.
            if (!set.acceptQuestion(q))
                delete q;
        }
        ASSERT_EQ(set.questionCount(), 30) << complexity;
        QSet<QList<qint32>> signatures;
        for (int i = 0; i < set.questionCount(); ++i) {
            const MQuestion::Signature& s = set.questionAt(i)->signature();
            // Copied into a list so that the whole signature can serve as a key; a repeated one
            // would leave fewer than 30 entries.
            signatures.insert(QList<qint32>(s.begin(), s.end()));
            const QString failure = checkQuestion(set, set.fields, *set.questionAt(i));
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        }
        EXPECT_EQ(signatures.size(), 30) << complexity;
    }
}

// Where the answer tells classes apart (polyhedron or not; prism or pyramid; prism, pyramid
// or neither) a set asks each class about as often, and no two of its solids draw alike,
// though one may be built from sides twice as long as another's.
TEST_F(IdentifyingSolids, ASetAsksEachClassAndDrawsNoSolidTwice)
{
    zvSrand(120);
    const struct
    {
        // The complexity and the class names its answers may take, spelled as expectedAnswer
        // spells them.
        int complexity;
        QStringList classes;
    } rows[] = {
        { 0, { "Polyhedron", "Non-polyhedron" } },
        { 1, { "Prism", "Pyramid" } },
        { 2, { "Prism", "Pyramid", "Neither" } },
    };
    for (const auto& row : rows) {
        for (int rotations : { 0, 1 }) {
            // A new set for each combination, because balance and repeats are judged within one
            // set.
            Generator set;
            set.fields = allSolids(row.complexity, rotations != 0);
            for (int attempt = 0; attempt < 300 && set.questionCount() < 15; ++attempt) {
                MExpQuestion* q = set.makeQuestion();
                ASSERT_NE(q, nullptr);
                if (!set.acceptQuestion(q))
                    delete q;
            }
            ASSERT_EQ(set.questionCount(), 15) << row.complexity;
            // Counts how often each class was the answer.
            QHash<QString, int> asked;
            // Maps a drawn picture to the question that first showed it, so the failure message
            // can name both questions.
            QHash<QString, int> drawn;
            for (int i = 0; i < set.questionCount(); ++i) {
                MExpQuestion& q = *set.questionAt(i);
                ++asked[q.choice(q.answerIndex()).toInputText().ToQString().trimmed()];
                MMathList shown = q.getQuestion();
                for (int k = 0; MMathObject* item = shown.itemAt(k); ++k) {
                    // Items without a shape have no picture to compare.
                    if (!item->shape())
                        continue;
                    const QString picture = drawnFigure(*item->shape());
                    EXPECT_FALSE(drawn.contains(picture)) << "complexity " << row.complexity << ": questions "
                                                          << drawn.value(picture) + 1 << " and " << i + 1
                                                          << " draw the same solid";
                    drawn.insert(picture, i);
                }
            }
            // Two classes share 15 questions as 7 each and three as 5 each. One less is accepted,
            // so the minimum is 6 or 4.
            const int each = 15 / int(row.classes.size());
            for (const QString& c : row.classes)
                EXPECT_GE(asked.value(c), each - 1) << "complexity " << row.complexity << ": " << c.toStdString() << " asked "
                                                     << asked.value(c) << " times of 15";
        }
    }
}

TEST_F(IdentifyingSolids, AnAnsweredSheetOfEverySolid)
{
    zvSrand(7763);
    Generator set;
    // Keeps the questions alive until the sheet is drawn, since the list beside it holds plain
    // pointers.
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> shown;
    QSet<int> kinds;
    for (int i = 0; i < 400 && kinds.size() < 13; ++i) {
        // Complexity 2 brings in the round solids and 5 the names. Rotations follow a different
        // cycle, so they occur with both.
        set.fields = allSolids(i % 2 == 0 ? 2 : 5, i % 3 == 0);
        set.setAnswerType(i % 2);
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        // A kind already on the sheet is dropped, and its question is freed as the pointer leaves
        // scope.
        if (kinds.contains(q->signature()[1]))
            continue;
        kinds.insert(q->signature()[1]);
        shown << q.get();
        owned.push_back(std::move(q));
    }
    // Fewer than 13 means that some solid did not turn up in 400 attempts.
    EXPECT_EQ(kinds.size(), 13);
    expectAnsweredSheet(shown, QStringLiteral("identifying-solids-answered.png"));
}

// Every pyramid over a rectangle stands up from its base as drawn, whatever its sides and
// view: its apex rises beyond the drawn base by at least a third of the base's own depth in
// that direction. Seen nearly flat, its apex just past the base's far corner, it reads as a
// flat quadrilateral with its diagonals. Every other pyramid is still made in every view.
TEST_F(IdentifyingSolids, EveryPyramidStandsUpFromItsBase)
{
    zvSrand(12703);
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> sheet;
    // Starts far above any real ratio so that the first measurement replaces it.
    double lowest = 1e9;
    for (int kind = 0; kind < 5; ++kind) {
      for (int rotations : { 0, 1 }) {
        Generator set;
        // Complexity 1 asks for no round solids, so with a single pyramid switched on every
        // question must draw that pyramid.
        set.fields = noSolids(1);
        set.fields.allowRotations = rotations;
        // Here kind is a position in this array, 0 to 4, not the kind code in the signature.
        qint32* pyramids[] = { &set.fields.triangularPyramid, &set.fields.squarePyramid,
            &set.fields.rectangularPyramid, &set.fields.pentagonalPyramid, &set.fields.hexagonalPyramid };
        *pyramids[kind] = 1;
        for (int i = 0; i < sampleRuns(30, 300); ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr) << "pyramid " << kind << ", rotations " << rotations;
            MMathList shown = q->getQuestion();
            ASSERT_EQ(shown.lineCount(), 1);
            const QList<MShape*> figures = lineFigures(*shown.line(0));
            ASSERT_EQ(figures.size(), 1);
            const auto* base = dynamic_cast<const MPolygon*>(figures.at(0)->elementAt(0));
            // The second element of a pyramid is an edge running from the base to the apex, so its
            // end point gives the apex. In a prism it would be the top polygon and the cast would
            // fail.
            const auto* edge = dynamic_cast<const MLineSegment*>(figures.at(0)->elementAt(1));
            ASSERT_TRUE(base && edge) << "not a pyramid";
            // Measured along the line from the base's middle to the apex.
            double cx = 0, cy = 0;
            // The middle is the average of the corners, which are numbered from 1.
            for (int v = 1; v <= base->count; ++v) {
                cx += base->vertex(v).x / base->count;
                cy += base->vertex(v).y / base->count;
            }
            const MPoint apex = edge->endPoint();
            const double reach = std::hypot(apex.x - cx, apex.y - cy);
            double nearest = 1e9, furthest = -1e9;
            // Projects each corner onto the line from the middle to the apex. The smallest and
            // largest results bound the base's depth in that direction.
            for (int v = 1; v <= base->count; ++v) {
                const double along
                    = ((base->vertex(v).x - cx) * (apex.x - cx) + (base->vertex(v).y - cy) * (apex.y - cy)) / reach;
                nearest = std::min(nearest, along);
                furthest = std::max(furthest, along);
            }
            // The apex's distance past the furthest corner, relative to the base's depth. With
            // corners from -100 to 100 along the line and the apex at 180, this is 80 / 200 = 0.4,
            // which passes.
            const double rise = (reach - furthest) / (furthest - nearest);
            // The limit applies to four-sided bases, square ones included. For the others the test
            // asks only that the question was made and draws a pyramid.
            if (base->count != 4)
                continue;
            lowest = std::min(lowest, rise);
            EXPECT_GE(rise, 0.35) << "kind " << q->signature()[1] << ", rotations " << rotations
                                  << ": the apex rises " << rise << " of the base's depth";
            // Keeps up to twelve of the flatter views for the sheet. The question moves to the
            // owning list, so nothing may use q after this.
            if (rise < 0.6 && sheet.size() < 12) {
                sheet << q.get();
                owned.push_back(std::move(q));
            }
        }
      }
    }
    if (!sheet.isEmpty())
        expectAnsweredSheet(sheet, QStringLiteral("identifying-solids-lowest-pyramids.png"));
    std::cout << "lowest apex rise over a rectangle: " << lowest << " of the base's depth\n";
}


// Every triangular prism is drawn from a view that shows its triangle: the drawn base is no
// sliver (its least height at least 0.3 of its longest side), so the prism never reads as
// a thin flat wedge, and its length is no sliver of its triangle either, as a slab would be. The
// flattest drawn are left on a sheet beside the test program.
TEST_F(IdentifyingSolids, EveryTriangularPrismShowsItsTriangle)
{
    zvSrand(22711);
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> sheet;
    double flattest = 1e9;
    for (int rotations : { 0, 1 }) {
        Generator set;
        // With the triangular prism as the only solid on and no round solids asked for, every
        // question must draw it.
        set.fields = noSolids(1);
        set.fields.allowRotations = rotations;
        set.fields.triangularPrism = 1;
        for (int i = 0; i < sampleRuns(60, 400); ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr) << "rotations " << rotations;
            MMathList shown = q->getQuestion();
            ASSERT_EQ(shown.lineCount(), 1);
            const QList<MShape*> figures = lineFigures(*shown.line(0));
            ASSERT_EQ(figures.size(), 1);
            const auto* base = dynamic_cast<const MPolygon*>(figures.at(0)->elementAt(0));
            ASSERT_TRUE(base && base->count == 3) << "not a triangular prism";
            double longest = 0;
            for (int v = 1; v <= 3; ++v)
                longest = std::max(longest, base->vertex(v).distanceTo(base->vertex(v % 3 + 1)));
            // Twice the area over the longest side is the least height, and dividing by that side
            // again makes it a ratio: an equilateral triangle gives about 0.87. The absolute value
            // removes any sign that comes from the order of the corners.
            const double thickness = 2 * std::abs(base->area()) / (longest * longest);
            flattest = std::min(flattest, thickness);
            // Nor is it a slab: its length is no less than its triangle's longest side over 2.6.
            const MQuestion::Signature& s = q->signature();
            // The length is the last two decimal digits of this int; the rest of the number is
            // dropped.
            const int length = s[5] % 100;
            // With a longest side of 12, a length of 5 passes, since 2.6 * 5 = 13, but a length of
            // 4 allows only 10.4 and fails.
            EXPECT_LE(std::max({ s[2], s[3], s[4] }), 2.6 * length)
                << "sides " << s[2] << ", " << s[3] << ", " << s[4] << " on a prism " << length << " long";
            EXPECT_GE(thickness, 0.3) << "rotations " << rotations << ": the drawn base is " << thickness
                                      << " of its longest side thick";
            // Only views close to the 0.3 limit go on the sheet, at most twelve; with none that
            // close, no sheet is drawn.
            if (thickness < 0.4 && sheet.size() < 12) {
                sheet << q.get();
                owned.push_back(std::move(q));
            }
        }
    }
    if (!sheet.isEmpty())
        expectAnsweredSheet(sheet, QStringLiteral("identifying-solids-flattest-triangular-prisms.png"));
    // Printed even when the test passes, so the margin left above 0.3 can be read from the output.
    std::cout << "flattest drawn triangular prism base: " << flattest << " of its longest side\n";
}

} // namespace

} // namespace identifying_solids_test
