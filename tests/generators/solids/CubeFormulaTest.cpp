/*
 * Checks a generator of cube volume and surface area questions in two ways: its set behaviour
 * (class registration, options dialog, stored record, directions, page space) and the mathematics
 * of the questions it makes. For the second, cfRead recovers the edge from the cubes drawn, the
 * labels or the sentence, and cfCheckQuestion works the answer, the worked lines and the wrong
 * choices out again from that edge. The reading and checking helpers report the first fault in
 * words and return an empty string when they find none. A CfReading is filled along the way and
 * can be relied on after an empty return.
 */
#include "app/options/MStandardQueryOptions.h"
#include "document/MQueryOptions.h"
#include "core/drawing/MIntRect.h"
#include "core/model/CObject.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimplePolygon.h"
#include "generators/solids/MCubeFormulaGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace cube_formula_test {

using namespace zvtest;

namespace {

using Fields = CubeFormulaFields;

// An empty subclass gives these tests a suite name of their own while they keep what TopicTest
// provides.
class CubeFormula : public TopicTest
{
};

MCubeFormulaOptions* cfDialogOf(MCubeFormulaGenerator& set)
{
    // The cast is unchecked, so it holds only as long as optionsDialog() gives an
    // MCubeFormulaOptions for this generator.
    return static_cast<MCubeFormulaOptions*>(set.optionsDialog());
}

// The order is that of the brace lists used for Fields, so { 3, 0, 2 } means given 3, no worked
// solution, request 2. As an array the three compare in one step, and a failure prints them all.
std::array<int, 3> cfAsArray(const Fields& f) { return { f.given, f.showWork, f.complexity }; }

// The generator is made from its class name alone, through the runtime class record, and the
// checks run on that object instead of one made by its constructor.
TEST_F(CubeFormula, RegisteredByNameWithItsDialog)
{
    const CRuntimeClass* record = findRuntimeClass(CString("MCubeFormulaGenerator"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
    EXPECT_EQ(record->schema(), 1);
    // The unique_ptr owns the new object. The set pointer is a view of it, so it and the dialog
    // taken from it are used while made is alive.
    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<MCubeFormulaGenerator*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_EQ(set->kindCode(), MCubeFormulaGenerator::kKindCode);
    MCubeFormulaOptions* d = cfDialogOf(*set);
    ASSERT_NE(d, nullptr);
    // qt_metacast looks a class up by name along the inheritance chain; for these three names the
    // address returned must be that of the dialog itself.
    for (const char* name : { "MCubeFormulaOptions", "MStandardQueryOptions", "MMFCDialog" })
        EXPECT_EQ(d->qt_metacast(name), static_cast<void*>(d)) << name;
    // The options interface is a second base: the cast gives that part of the dialog.
    EXPECT_EQ(d->qt_metacast("MQueryOptions"), static_cast<void*>(static_cast<MQueryOptions*>(d)));
    // A null name has to be answered with null instead of being compared as a string.
    EXPECT_EQ(d->qt_metacast(nullptr), nullptr);
}

// All steps share one dialog, and each starts from the state the step before left, so their order
// is part of the test.
TEST_F(CubeFormula, DialogDefaultsEnablingPresetsAndExchange)
{
    MCubeFormulaGenerator set;
    MCubeFormulaOptions* d = cfDialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Formulas for Volume and Surface Area of Cube"));
    EXPECT_EQ(cfAsArray(d->fields), (std::array<int, 3> { 0, 1, 2 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGivenCubeStructure")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityVolumeAndSurfaceArea")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowWork")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButton")->text(), QStringLiteral("Isometric drawing with dots"));

    // A given volume leaves only the surface area to find, a given surface area only the
    // volume; other givens offer all three again and keep the request.
    const char* const requests[] = { "radioButtonComplexityVolume", "radioButtonComplexitySurfaceArea",
        "radioButtonComplexityVolumeAndSurfaceArea" };
    // One click on a given form, with the request expected after it and the request buttons that
    // stay enabled. The complexity value doubles as the index into both requests and enabled.
    struct Row
    {
        const char* given;
        int complexity;
        std::array<bool, 3> enabled;
    };
    // The rows depend on their order. The request starts at 2; the volume row forces 1, the
    // surface area row forces 0, and side length then keeps that 0. The second volume row brings 1
    // back, so that the net row has a value other than 0 to keep.
    for (const Row& r : { Row { "radioButtonGivenVolume", 1, { false, true, false } },
             Row { "radioButtonGivenSurfaceArea", 0, { true, false, false } },
             Row { "radioButtonGivenSideLength", 0, { true, true, true } },
             Row { "radioButtonGivenVolume", 1, { false, true, false } },
             Row { "radioButtonGivenNet", 1, { true, true, true } } }) {
        clickIndicator(widget<QRadioButton>(d, r.given));
        EXPECT_EQ(d->fields.complexity, r.complexity) << r.given;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(widget<QRadioButton>(d, requests[i])->isEnabled(), r.enabled[i]) << r.given << " " << i;
            EXPECT_EQ(widget<QRadioButton>(d, requests[i])->isChecked(), i == r.complexity) << r.given << " " << i;
        }
    }

    // The presets set the given form and ask for both; the worked solution and the answer
    // format are the teacher's.
    clickIndicator(widget<QCheckBox>(d, "checkBoxShowWork"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // A given surface area puts the request at 0 and disables the other two buttons, so the first
    // preset has to enable them again as well as choose request 2.
    clickIndicator(widget<QRadioButton>(d, "radioButtonGivenSurfaceArea"));
    // Medium, hard and easy stand for given forms 1, 3 and 0. The 0 in the middle of the expected
    // array is the worked solution switched off above, which has to survive each click.
    for (const auto& [button, given] : { std::pair { "medium", 1 }, std::pair { "hard", 3 }, std::pair { "easy", 0 } }) {
        QTest::mouseClick(widget<QPushButton>(d, button), Qt::LeftButton);
        EXPECT_EQ(cfAsArray(d->fields), (std::array<int, 3> { given, 0, 2 })) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityVolumeAndSurfaceArea")->isEnabled()) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityVolumeAndSurfaceArea")->isChecked()) << button;
    }
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowWork")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(cfAsArray(set.fields), (std::array<int, 3> { 3, 0, 2 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // These values differ from the dialog's { 3, 0, 2 } in each field, so one that was not carried
    // over would show.
    set.fields = { 6, 1, 0 };
    set.optionsToDialog();
    // As in MFC, false moves the values from the members to the controls, so it has to come after
    // optionsToDialog() and before the buttons are looked at.
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGivenSurfaceArea")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityVolume")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowWork")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(CubeFormula, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MCubeFormulaGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 3, 0, 1 };
    // The worked-solution switch is one byte; the other fields are 32-bit ints.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(3).u8(0).i32(1);
    // The stored bytes are kept because the clamping rows and the refusal check at the end both
    // build on them.
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back as the dialog would settle them, and questions come.
    struct Row
    {
        // The members have the widths of the stored fields, so a row can carry values outside the
        // dialog's range, such as -3 or a switch byte of 7.
        qint32 given;
        quint8 showWork;
        qint32 complexity;
        std::array<int, 3> expected;
    };
    // Values beyond the range go to its nearer end: given 9 becomes 6 and -2 becomes 0. The
    // request must also suit the form, so 5 with 2 ends at 1, since a given volume leaves the
    // surface area to find. Any byte but 0 should read as on, as 7 does here.
    for (const Row& r : { Row { 9, 7, -3, { 6, 1, 0 } }, Row { 5, 1, 2, { 5, 1, 1 } }, Row { -2, 0, 8, { 0, 0, 2 } } }) {
        MCubeFormulaGenerator clamped;
        // The new tail has the 17 bytes of the first one, four ints and a byte. Its second int is
        // 0 where the stored set had 1, and the loaded set must then not be multiple choice.
        loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(r.given).u8(r.showWork).i32(r.complexity)));
        EXPECT_EQ(cfAsArray(clamped.fields), r.expected) << r.given;
        EXPECT_FALSE(clamped.isMultipleChoice());
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_TRUE(q);
    }

    expectNewerAndCutRecordsRefused<MCubeFormulaGenerator>(record, tail);
}

TEST_F(CubeFormula, DirectionsFollowTheGivenFormAndRequest)
{
    MCubeFormulaGenerator set;
    const QString unitCubes = QStringLiteral("  Each small cube represents one cubic unit.");
    const QString asked[] = { QStringLiteral("the volume"), QStringLiteral("the surface area"),
        QStringLiteral("the volume and surface area") };
    for (int given = 0; given <= 6; ++given) {
        for (int complexity = 0; complexity <= 2; ++complexity) {
            // Fields are written straight to the generator, so pairs that the dialog would not
            // allow, such as given 5 with request 0, are tried too. setDirections() runs after
            // each change, before the text is read.
            set.fields = { given, 1, complexity };
            set.setDirections();
            // Forms 4 to 6 state their request in the question's own sentence, so the general
            // directions are enough for them.
            QString expected = QStringLiteral("Solve each problem.");
            if (given <= 2)
                expected = QStringLiteral("For each problem, find %1 of the provided cube.").arg(asked[complexity]);
            else if (given == 3)
                expected = QStringLiteral("For each problem, a net of a cube is provided.  Find %1 of the cube.").arg(asked[complexity]);
            // Forms 0 and 1 are drawn from small cubes and carry no measured length, so the reader
            // has to be told what one cube stands for.
            if (given <= 1)
                expected += unitCubes;
            EXPECT_EQ(set.directions().ToQString(), expected) << given << " " << complexity;
            EXPECT_STREQ(set.getDescription().data(), "Formulas for Volume and Surface Area of a Cube");
        }
    }
}

TEST_F(CubeFormula, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(782);
    MCubeFormulaGenerator set;
    // One entry for each given form from 0 to 6; those for 5 and 6 use the single request that the
    // form leaves.
    const QList<Fields> forms { { 0, 1, 2 }, { 1, 0, 0 }, { 2, 1, 1 }, { 3, 1, 2 }, { 4, 0, 2 }, { 5, 1, 1 }, { 6, 1, 0 } };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("cube-formula-answered.png"), 1);
}

// --- the correctness sweep: every answer worked again from the edge the question shows

// "1,728": the digits of a whole number, with a comma before each group of three from 1,000 up.
QString cfGrouped(qint64 n)
{
    QString digits = QString::number(n);
    // Commas go in from the right, so the positions still to come do not shift: 1000000 becomes
    // 1000,000 and then 1,000,000. Stopping above 0 keeps a comma from the front of a number such
    // as 864.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

// The whole number whose power is the value, when there is one.
std::optional<qint64> cfWholeRoot(const ExactRational& value, int index)
{
    if (!value.whole())
        return std::nullopt;
    // Index 2 asks for a square root, any other for a cube root. Powers grow with s, so the search
    // can end once one passes the value: 343 stops at 7, while 100 as a cube ends at 5 with no
    // root. Roots above 1000 are not found.
    for (qint64 s = 1; s <= 1000; ++s) {
        const ExactRational power = index == 2 ? ExactRational(s) * ExactRational(s) : ExactRational(s) * ExactRational(s) * ExactRational(s);
        if (power == value)
            return s;
        if (power > value)
            break;
    }
    return std::nullopt;
}

// The list's lines as the engine writes them, joined by " / ".
QString cfPlain(const MMathList& list)
{
    MMathList lines = list;
    QStringList texts;
    for (int l = 0; l < lines.lineCount(); ++l) {
        // A null line is passed over. Non-breaking spaces become plain ones so that the patterns
        // and expected texts can be written with ordinary spaces.
        if (MMathList* line = lines.line(l))
            texts << line->toInputText().ToQString().replace(QChar(0xA0), QLatin1Char(' ')).simplified();
    }
    return texts.join(QLatin1String(" / "));
}

// What the question shows: the edge (from the cubes drawn, the labels or the sentence) and
// its unit.
struct CfReading
{
    // Zero means not read yet. cfReadDrawing searches only while it is zero, so each question
    // needs a fresh CfReading.
    qint64 side = 0;
    QString unit;
};

// Widens box to cover r. The first rectangle is copied whole, as the starting box holds no real
// bounds and would otherwise count as one of the figures. Bottom takes the smaller value and top
// the larger, so y grows upward here.
void cfGrow(MIntRect& box, const MIntRect& r, bool& first)
{
    if (first) {
        box = r;
        first = false;
        return;
    }
    box.left = std::min(box.left, r.left);
    box.right = std::max(box.right, r.right);
    box.bottom = std::min(box.bottom, r.bottom);
    box.top = std::max(box.top, r.top);
}

// A solid cube of side s seen from above and in front shows 3s² - 3s + 1 cubes, each drawn
// as nine faces. The dots are there only with given 1, and then the cube stands in the middle
// of them (within one column).
QString cfReadDrawing(const Fields& f, MShape& drawing, CfReading& r)
{
    int faces = 0;
    int dots = 0;
    MIntRect cubesBox, dotsBox;
    bool firstCube = true, firstDot = true;
    // The walk ends at the first null element. Polygons count as cube faces and circles as dots,
    // each kind growing a box of its own; other elements are ignored.
    for (int i = 0; MGeometryElement* e = drawing.elementAt(i); ++i) {
        if (dynamic_cast<MSimplePolygon*>(e)) {
            ++faces;
            cfGrow(cubesBox, e->boundingRect(MIntPoint()), firstCube);
        } else if (dynamic_cast<MSimpleCircle*>(e)) {
            ++dots;
            cfGrow(dotsBox, e->boundingRect(MIntPoint()), firstDot);
        }
    }
    if (faces % 9 != 0)
        return QStringLiteral("%1 faces").arg(faces);
    // With side 3, 27 - 9 + 1 = 19 cubes show, so 171 polygons lead back to 3. The count rises
    // with the side, so no two sides can fit. A drawing without polygons passes the test by nine
    // but finds no side below.
    const int shown = faces / 9;
    for (qint64 s = 1; s <= 13 && r.side == 0; ++s) {
        if (3 * s * s - 3 * s + 1 == shown)
            r.side = s;
    }
    if (r.side == 0)
        return QStringLiteral("%1 cubes show, no cube has that many").arg(shown);
    // The unit is set here, not read, because the drawing names none; the answer is then expected
    // in units³ or units².
    r.unit = QStringLiteral("units");
    if ((dots > 0) != (f.given == 1))
        return QStringLiteral("%1 dots").arg(dots);
    if (f.given == 1) {
        const int column = (dotsBox.right - dotsBox.left) / 13;
        if (std::abs(cubesBox.centerX() - dotsBox.centerX()) > column
            || std::abs(cubesBox.centerY() - dotsBox.centerY()) > column)
            return QStringLiteral("the cube is not centred on its grid");
    }
    return {};
}

// Three or more labels, all the same "7 ft".
QString cfReadLabels(const QList<MLabel*>& labels, CfReading& r)
{
    static const QRegularExpression measure(QStringLiteral("^(\\d+) ([a-z]+)$"));
    if (labels.size() < 3)
        return QStringLiteral("%1 labels").arg(labels.size());
    QSet<QString> texts;
    // Equal texts fold into one entry, so a set of size 1 means that all labels agree. The size
    // check above also guarantees that there is a first entry to match.
    for (const MLabel* l : labels)
        texts.insert(cfPlain(l->content()));
    const QRegularExpressionMatch m = measure.match(*texts.begin());
    if (texts.size() != 1 || !m.hasMatch())
        return QStringLiteral("labels %1").arg(QStringList(texts.begin(), texts.end()).join(QLatin1String(" | ")));
    r.side = m.captured(1).toLongLong();
    r.unit = m.captured(2);
    return {};
}

QString cfReadSentence(const Fields& f, const QString& text, CfReading& r)
{
    // The captures are, in order, the given measure, its number, the unit, the power sign if there
    // is one, and the request. Anchors at both ends turn any extra or missing words into a fault.
    static const QRegularExpression sentence(QStringLiteral(
        "^A cube has (side lengths of|a volume of|a surface area of) (\\d+) ([a-z]+)(³|²)?\\. "
        "Find the (volume|surface area|volume and surface area) of the cube\\.$"));
    const QString flat = joinedPageText(text).simplified();
    const QRegularExpressionMatch m = sentence.match(flat);
    if (!m.hasMatch())
        return QStringLiteral("sentence '%1'").arg(flat);
    const QString kind = m.captured(1);
    // The form is worked out from the wording and only then compared with the setting, so a
    // sentence of the wrong kind is caught. The power sign must agree with it: none for a length,
    // ³ for a volume, ² for an area.
    const int given = kind.startsWith(QLatin1String("side")) ? 4 : kind.contains(QLatin1String("volume")) ? 5 : 6;
    const QString power = given == 4 ? QString() : given == 5 ? QStringLiteral("³") : QStringLiteral("²");
    if (given != f.given || m.captured(4) != power)
        return QStringLiteral("states the wrong measure: '%1'").arg(flat);
    static const char* const requests[] = { "volume", "surface area", "volume and surface area" };
    if (m.captured(5) != QLatin1String(requests[f.complexity]))
        return QStringLiteral("asks for the %1").arg(m.captured(5));
    const ExactRational value(m.captured(2).toLongLong());
    // A stated length is the edge itself. A volume needs a whole cube root, as 343 gives 7. An
    // area is divided by 6 first, so 294 gives 49 and then 7; one that 6 does not divide has no
    // edge and is reported.
    std::optional<qint64> side = given == 4 ? std::optional<qint64>(value.num)
        : given == 5                        ? cfWholeRoot(value, 3)
                                            : (value / ExactRational(6)).whole() ? cfWholeRoot(value / ExactRational(6), 2)
                                                                                 : std::nullopt;
    if (!side)
        return QStringLiteral("no whole cube has %1").arg(flat);
    r.side = *side;
    r.unit = m.captured(3);
    return {};
}

QString cfRead(const Fields& f, MExpQuestion& q, CfReading& r)
{
    MMathList shown = q.getQuestion();
    // Worded forms are read from their accessible text. The others must hold exactly one figure
    // over all their lines, or it would be unclear which one to measure.
    if (f.given >= 4)
        return cfReadSentence(f, shown.accessibleText(1).ToQString(), r);
    QList<MShape*> figures;
    for (int l = 0; l < shown.lineCount(); ++l) {
        if (MMathList* line = shown.line(l))
            figures += lineFigures(*line);
    }
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    if (f.given <= 1)
        return cfReadDrawing(f, *figures.first(), r);
    return cfReadLabels(figures.first()->labelList(), r);
}

// The answer's lines as the key writes them: the numbers with their thousands commas.
QString cfAnswerText(int complexity, const ExactRational& volume, const ExactRational& area, const QString& unit)
{
    // For an edge of 12 ft the two parts are 1,728 ft³ and 864 ft². Reading num alone is enough
    // because a whole edge gives whole measures.
    const QString v = QStringLiteral("%1 %2³").arg(cfGrouped(volume.num), unit);
    const QString a = QStringLiteral("%1 %2²").arg(cfGrouped(area.num), unit);
    if (complexity == 0)
        return v;
    if (complexity == 1)
        return a;
    return QStringLiteral("Volume: %1 / Surface Area: %2").arg(v, a);
}

// The worked lines in red, the numbers plain (no commas), each line ending in its result.
QString cfCheckWork(const Fields& f, MExpQuestion& q, qint64 s, const ExactRational& volume, const ExactRational& area)
{
    MShape* answer = q.answerShape();
    // With the switch off, an answer shape is itself a fault. With it on, the shape must hold a
    // single label, which carries all the worked lines.
    if (!f.showWork)
        return answer ? QStringLiteral("worked lines without Show work") : QString();
    if (!answer || !q.workShape() || answer->labelList().size() != 1)
        return QStringLiteral("no worked lines");
    const QString work = cfPlain(answer->labelList().first()->content());
    QStringList expected;
    // The first arg() fills each %1, so an edge of 7 gives 7 × 7 × 7 = 343.
    const QString volumeLine = QStringLiteral("Volume = s^3 = %1 × %1 × %1 = %2").arg(s).arg(volume.num);
    const QString areaLine = QStringLiteral("Surface Area = 6 × s^2 = 6 × %1 × %1 = %2").arg(s).arg(area.num);
    // When the other measure is given, the edge has to be found before it can be used: an area of
    // 864 goes through 864/6 = 144 to 12. The lines are compared in the order side length, volume,
    // surface area.
    if (f.complexity == 0 && f.given == 6)
        expected << QStringLiteral("Side Length = root(2,A/6) = root(2,%1/6) = root(2,%2) = %3").arg(area.num).arg(s * s).arg(s);
    if (f.complexity == 1 && f.given == 5)
        expected << QStringLiteral("Side Length = root(3,V) = root(3,%1) = %2").arg(volume.num).arg(s);
    if (f.complexity != 1)
        expected << volumeLine;
    if (f.complexity != 0)
        expected << areaLine;
    // The engine writes the bracketed terms in its own form ("(s) ^ 3"); spacing and grouping aside
    // they must read the same.
    const auto bare = [](QString text) {
        static const QRegularExpression grouping(QStringLiteral("[ \\[\\]()]"));
        return text.remove(grouping);
    };
    if (bare(work) != bare(expected.join(QLatin1String(" / "))))
        return QStringLiteral("worked lines '%1', expected '%2'").arg(work, expected.join(QLatin1String(" / ")));
    return {};
}

// Parses "Volume: 1,728 ft³ / Surface Area: 864 ft²" or one of its lines into the two numbers
// (absent ones stay unset).
bool cfChoiceNumbers(int complexity, const QString& text, const QString& unit, std::optional<ExactRational>& volume,
    std::optional<ExactRational>& area)
{
    // The commas belong to the pattern: 1,728 matches and 1728 does not, so wrong choices must be
    // written the same way as the right one.
    const QString number = QStringLiteral("(\\d{1,3}(?:,\\d{3})*)");
    const QString u = QRegularExpression::escape(unit);
    // In the last pattern the number stands twice, which makes two capture groups, the volume
    // first and the area second.
    const QString pattern = complexity == 0 ? QStringLiteral("^%1 %2³$").arg(number, u)
        : complexity == 1                   ? QStringLiteral("^%1 %2²$").arg(number, u)
                                            : QStringLiteral("^Volume: %1 %2³ / Surface Area: %1 %2²$").arg(number, u);
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    if (!m.hasMatch())
        return false;
    const auto value = [](const QString& digits) { return ExactRational(QString(digits).remove(QLatin1Char(',')).toLongLong()); };
    if (complexity == 1) {
        area = value(m.captured(1));
    } else {
        volume = value(m.captured(1));
        if (complexity == 2)
            area = value(m.captured(2));
    }
    return true;
}

const QSet<QString>& cfLengthUnits()
{
    static const QSet<QString> units { "cm", "m", "km", "in", "ft", "yd", "mi" };
    return units;
}

QString cfCheckQuestion(const Fields& f, MExpQuestion& q)
{
    CfReading r;
    // Reading comes first, since all the checks below work from the edge and unit it finds.
    const QString read = cfRead(f, q, r);
    if (!read.isEmpty())
        return read;
    const bool isometric = f.given <= 1;
    // Cubes drawn from small cubes have edges from 2 to 7 and the fixed unit; labelled and worded
    // ones go up to 12 and need a real length unit.
    if (r.side < 2 || r.side > (isometric ? 7 : 12) || (isometric ? r.unit != QLatin1String("units") : !cfLengthUnits().contains(r.unit)))
        return QStringLiteral("side %1 %2").arg(r.side).arg(r.unit);

    const ExactRational s(r.side);
    const ExactRational volume = s * s * s;
    const ExactRational area = ExactRational(6) * s * s;
    const QString expected = cfAnswerText(f.complexity, volume, area, r.unit);
    const QString answer = cfPlain(q.choice(q.answerIndex()));
    // The comparison is on the text, so wording, unit, powers and commas all have to be right, not
    // just the numbers.
    if (answer != expected)
        return QStringLiteral("answer '%1', expected '%2'").arg(answer, expected);

    const QString work = cfCheckWork(f, q, r.side, volume, area);
    if (!work.isEmpty())
        return work;

    // The side alone names a drawn-out or worded question; the drawings carry the kit's codes.
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != MCubeFormulaGenerator::kKindCode)
        return QStringLiteral("signature without the kind code");
    if (!isometric && (sig[1] != r.side || std::any_of(sig.begin() + 2, sig.end(), [](qint32 v) { return v != 0; })))
        return QStringLiteral("signature does not name side %1").arg(r.side);

    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const QString text = cfPlain(q.choice(i));
            std::optional<ExactRational> v, a;
            if (!cfChoiceNumbers(f.complexity, text, r.unit, v, a))
                return QStringLiteral("choice '%1'").arg(text);
            // Each number is tested by itself. For an edge of 12 ft, a choice with 1,728 ft³ and a
            // false area is still a fault, because half of it is true.
            if ((v && *v == volume) || (a && *a == area))
                return QStringLiteral("wrong choice '%1' holds a right number").arg(text);
        }
    }
    return {};
}

// Every setting the dialog allows: each given form with each request its rules leave, with
// and without the worked solution.
QList<Fields> cfAllowedSettings()
{
    QList<Fields> settings;
    for (int given = 0; given <= 6; ++given) {
        for (int showWork : { 1, 0 }) {
            for (int complexity = 0; complexity <= 2; ++complexity) {
                Fields f { given, showWork, complexity };
                // clamp() changes a request that the form does not allow, as { 5, 1, 2 } becomes {
                // 5, 1, 1 }. Keeping the settings whose request came through unchanged leaves out
                // the forbidden ones and avoids duplicates.
                kCubeFormulaTable.clamp(f);
                if (f.complexity == complexity)
                    settings << f;
            }
        }
    }
    return settings;
}

TEST_F(CubeFormula, SweepAnswersWorkAndChoicesFromTheQuestionsOwnEdge)
{
    MCubeFormulaGenerator set;
    const QList<Fields> settings = cfAllowedSettings();
    // Forms 0 to 4 take three requests and forms 5 and 6 one each, all with and without worked
    // lines: 5 × 3 × 2 + 2 × 2 = 34.
    ASSERT_EQ(settings.size(), 34);
    // Signatures of the drawings: one per cube size, never shared between sizes.
    QHash<qint64, QList<qint32>> drawingSignatures;
    QString signatureFault;
    sweepQuestions<MCubeFormulaGenerator, Fields>(set, settings, 7823, [&](const Fields& f, MExpQuestion& q) {
        const QString fault = cfCheckQuestion(f, q);
        // The drawing is read a second time for its edge, which is sure to succeed because the
        // check has just found no fault. The map outlives the single question, so both drawn forms
        // must give the same signature for the same size.
        if (fault.isEmpty() && f.given <= 1) {
            CfReading r;
            cfRead(f, q, r);
            const QList<qint32> sig(q.signature().begin(), q.signature().end());
            auto seen = drawingSignatures.constFind(r.side);
            if (seen == drawingSignatures.constEnd())
                drawingSignatures.insert(r.side, sig);
            else if (*seen != sig)
                return QStringLiteral("two signatures for side %1").arg(r.side);
        }
        return fault;
    });
    // The lambda shows that a size keeps one signature; as many distinct signatures as sizes shows
    // that no two sizes share one.
    EXPECT_EQ(distinctSignatureCount(drawingSignatures), drawingSignatures.size());
}

// For some sides wrong formulas meet the true values (2s² = s³ at 2, 3s² = s³ at 3, 6s² = s³
// at 6, where the volume and surface area are equal too); the choices still come, each with
// both of its numbers wrong.
TEST_F(CubeFormula, SidesWhereWrongFormulasMeetTheTruthStillGetWrongChoices)
{
    zvSrand(2);
    MCubeFormulaGenerator set;
    set.fields = { 4, 0, 2 };
    set.setAnswerType(1);
    QHash<qint32, int> checked { { 2, 0 }, { 3, 0 }, { 6, 0 } };
    // Sides come up at random, so 400 questions are made and the first five for each of the sides
    // 2, 3 and 6 are checked.
    for (int i = 0; i < 400; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        // For a worded form this entry is the edge, which cfCheckQuestion confirms against the
        // sentence.
        const qint32 side = q->signature()[1];
        if (!checked.contains(side) || checked[side] == 5)
            continue;
        ++checked[side];
        EXPECT_EQ(cfCheckQuestion(set.fields, *q), QString()) << "side " << side;
        EXPECT_GE(q->choiceCount(), 4) << "side " << side;
    }
    // Each count stops at 5, so a side that came up too seldom fails here instead of passing
    // unchecked.
    EXPECT_EQ(checked, (QHash<qint32, int> { { 2, 5 }, { 3, 5 }, { 6, 5 } }));
}

} // namespace

} // namespace cube_formula_test
