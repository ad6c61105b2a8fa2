#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "generators/number-lines/MPlottingPointsOnPlaneGenerator.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace plotting_points_on_plane_test {

using namespace zvtest;

namespace {

using Fields = PlottingPointsOnPlaneFields;
using Generator = MPlottingPointsOnPlaneGenerator;

class PlottingPointsOnPlane : public TopicTest
{
};

MPlottingPointsOnPlaneOptions* dialogOf(Generator& set)
{
    return static_cast<MPlottingPointsOnPlaneOptions*>(set.optionsDialog());
}

// The settings as the test reads them, independent of the generator's own tables.
int reachOf(const Fields& f) { return f.rangeOfPoints == 0 ? 5 : f.rangeOfPoints == 1 ? 10 : 20; }
int countOf(const Fields& f) { return f.numberOfPoints == 0 ? 1 : f.numberOfPoints == 1 ? 3 : 5; }
// The side of the question's plane in twips.
double sideOf(const Fields& f)
{
    const double full = f.rangeOfPoints == 0 ? 3168 : f.rangeOfPoints == 1 ? 4320 : 9792;
    return f.firstQuadrantOnly ? full / 2 : full;
}
double answerKeySideOf(const Fields& f) { return sideOf(f) * (f.rangeOfPoints == 2 ? 0.7 : 0.65); }

QString locationOf(const QPoint& p)
{
    if (p.x() == 0 && p.y() == 0)
        return QStringLiteral("origin");
    if (p.x() == 0)
        return QStringLiteral("y-axis");
    if (p.y() == 0)
        return QStringLiteral("x-axis");
    if (p.x() > 0)
        return p.y() > 0 ? QStringLiteral("I") : QStringLiteral("IV");
    return p.y() > 0 ? QStringLiteral("II") : QStringLiteral("III");
}

// Points by their letter ("" for the one unlettered point).
using Lettered = QMap<QString, QPoint>;

// The dots of a plane of that side in plane units (the plane's origin sits at the figure's
// origin), each with the letter whose label stands 80 twips diagonally outside it, away from
// both axes. Fails on a dot of another colour, a dot off the grid or a stray label.
QString readPlane(const MShape& plane, const Fields& f, double side, int color, Lettered& out)
{
    const int span = f.firstQuadrantOnly ? reachOf(f) : 2 * reachOf(f);
    const double unit = side / span;
    QList<QPointF> dots;
    QList<MIntRect> dotBoxes;
    QList<const MLabel*> labels;
    for (ListPosition pos = plane.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<CObject*>(pos->data);
        if (auto* dot = dynamic_cast<const MPointElement*>(e)) {
            if (dot->style.packedColor() != color)
                return QStringLiteral("a dot of colour %1").arg(dot->style.packedColor(), 6, 16);
            dots.append(QPointF(dot->position.x, dot->position.y));
            int left = 0, right = 0, bottom = 0, top = 0;
            dot->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0);
            dotBoxes.append(MIntRect(left, top, right, bottom));
        } else if (auto* label = dynamic_cast<const MLabel*>(e)) {
            if (label->name.Find("Point Label") >= 0)
                labels.append(label);
        }
    }
    out.clear();
    QList<QPoint> grid;
    for (const QPointF& d : dots) {
        const QPoint p(int(std::lround(d.x() / unit)), int(std::lround(d.y() / unit)));
        if (std::abs(p.x() * unit - d.x()) > 0.5 || std::abs(p.y() * unit - d.y()) > 0.5)
            return QStringLiteral("a dot off the grid");
        grid.append(p);
    }
    for (const MLabel* label : labels) {
        int at = -1;
        // A letter stands a fixed step from its dot, on whichever side was free.
        for (int i = 0; i < dots.size(); ++i) {
            const QPointF step = QPointF(label->position.x, label->position.y) - dots[i];
            if (std::abs(std::hypot(step.x(), step.y()) - 80) < 0.5)
                at = i;
        }
        if (at < 0)
            return QStringLiteral("a letter beside no dot");
        const QString letter = label->content().toInputText().ToQString().trimmed();
        // Over another point's dot a letter names the wrong point.
        int left = 0, right = 0, bottom = 0, top = 0;
        label->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0);
        for (int i = 0; i < dotBoxes.size(); ++i)
            if (i != at && MGeometryElement::boundsMeet(MIntRect(left, top, right, bottom), dotBoxes[i], 0))
                return QStringLiteral("letter %1 lies over the dot at (%2, %3)")
                    .arg(letter)
                    .arg(std::lround(dots[i].x() / unit))
                    .arg(std::lround(dots[i].y() / unit));
        if (out.contains(letter))
            return QStringLiteral("letter %1 twice").arg(letter);
        out.insert(letter, grid[at]);
        grid[at] = QPoint(9999, 9999);
    }
    for (const QPoint& p : grid) {
        if (p != QPoint(9999, 9999)) {
            if (!labels.isEmpty() || out.contains(QString()))
                return QStringLiteral("a dot without its letter");
            out.insert(QString(), p);
        }
    }
    return {};
}

// Lettered pairs as a coordinate list writes them, "A(3,4)" or "(3,4)", column by column.
QString readPairs(const MMathList& list, bool lettered, Lettered& out)
{
    static const QRegularExpression pair(
        QStringLiteral("(?:\\\\\\(([A-Z])\\\\\\))?\\\\\\(\\((-?\\d+),(-?\\d+)\\)\\\\\\)"));
    out.clear();
    int pairs = 0;
    for (auto it = pair.globalMatch(QString::fromUtf8(list.delimitedText(0).data())); it.hasNext(); ++pairs) {
        const auto m = it.next();
        if (m.captured(1).isEmpty() == lettered)
            return lettered ? QStringLiteral("a pair without its letter") : QStringLiteral("a lettered pair");
        out.insert(m.captured(1), QPoint(m.captured(2).toInt(), m.captured(3).toInt()));
    }
    return out.size() == pairs ? QString() : QStringLiteral("a letter twice");
}

// The quadrant answers: the name alone for one point, else "A: I" lines.
QString readQuadrants(const MMathList& list, int count, QMap<QString, QString>& out)
{
    static const QRegularExpression line(QStringLiteral("([A-Z]): (origin|x-axis|y-axis|IV|III|II|I)(?=\\s|$)"));
    const QString text = shownText(list).simplified();
    out.clear();
    if (count == 1) {
        out.insert(QString(), text);
        return {};
    }
    int matched = 0;
    for (auto it = line.globalMatch(text); it.hasNext(); ++matched) {
        const auto m = it.next();
        out.insert(m.captured(1), m.captured(2));
    }
    return matched == count && out.size() == count ? QString() : QStringLiteral("unreadable \"%1\"").arg(text);
}

// Two words of the plane, or of the plane and the one it is drawn over, that meet; empty when
// all stand apart.
QString wordsMeeting(const MShape& plane, const MShape* under = nullptr)
{
    QList<std::pair<MIntRect, QString>> words;
    for (const MShape* shape : { &plane, under }) {
        if (!shape)
            continue;
        for (const MLabel* label : shape->labelList()) {
            int left = 0, right = 0, bottom = 0, top = 0;
            if (label->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
                words.append({ MIntRect(left, top, right, bottom), label->name.ToQString() });
        }
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (MGeometryElement::boundsMeet(words[i].first, words[j].first, 0))
                return QStringLiteral("\"%1\" meets \"%2\"").arg(words[i].second, words[j].second);
        }
    }
    // A number or word keeps clear of every dot drawn (a point's letter stands its own step
    // from its dot): its ink as far from the dot's as a text keeps from any ink. A point on an
    // axis stands at its own coordinate's number (the plane's origin is the figure's).
    for (ListPosition pos = plane.elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* dot = dynamic_cast<const MPointElement*>(static_cast<CObject*>(pos->data));
        int left = 0, right = 0, bottom = 0, top = 0;
        if (!dot || !dot->getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
            continue;
        const MIntRect dotBox(left, top, right, bottom);
        for (const MShape* shape : { &plane, under }) {
            if (!shape)
                continue;
            for (const MLabel* label : shape->labelList()) {
                if (label->name.StartsWith("Point Label")
                    || !label->getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
                    continue;
                const MIntRect ink(std::min(left, right), std::max(top, bottom), std::max(left, right),
                    std::min(top, bottom));
                const double x = dot->position.x, y = dot->position.y;
                const bool own = MShape::isPlaneTickNumber(*label)
                    && ((std::abs(y) < 1 && ink.left <= x && x <= ink.right)
                        || (std::abs(x) < 1 && ink.bottom <= y && y <= ink.top));
                if (!own && MGeometryElement::boundsMeet(ink, dotBox, MShape::kLeastLabelClearance))
                    return QStringLiteral("\"%1\" meets the dot at (%2, %3)")
                        .arg(label->content().toInputText().ToQString())
                        .arg(dot->position.x)
                        .arg(dot->position.y);
            }
        }
    }
    return {};
}

// The shown points of a question by letter, from its text or from its plane.
QString shownPoints(MExpQuestion& q, const Fields& f, Lettered& out)
{
    const bool lettered = f.complexity == 1 || countOf(f) >= 2;
    if (f.complexity == 0 || f.complexity == 3)
        return readPairs(q.getQuestion(), lettered, out);
    const MMathList question = q.getQuestion();
    MShape* plane = firstFigure(question);
    if (!plane)
        return QStringLiteral("no plane");
    if (const QString meeting = wordsMeeting(*plane); !meeting.isEmpty())
        return QStringLiteral("on the plane ") + meeting;
    return readPlane(*plane, f, sideOf(f), 0xFF0000, out);
}

// The points a choice shows (coordinates, or a plane of the answer key's size).
QString choicePoints(const MMathList& choice, const Fields& f, Lettered& out)
{
    if (f.complexity == 1)
        return readPairs(choice, true, out);
    MShape* plane = firstFigure(choice);
    if (!plane)
        return QStringLiteral("no plane in the choice");
    if (const QString meeting = wordsMeeting(*plane); !meeting.isEmpty())
        return QStringLiteral("on the choice's plane ") + meeting;
    return readPlane(*plane, f, answerKeySideOf(f), 0, out);
}

// The number of columns and the points each holds, in order.
QList<QList<QPoint>> columnsOf(const MMathList& list)
{
    QList<QList<QPoint>> columns;
    for (int i = 0; i < list.count(); ++i) {
        const MVerticalList* column = list.itemAt(i)->verticalList();
        if (!column)
            continue;
        QList<QPoint> points;
        for (int j = 0; j < column->lineCount(); ++j)
            points += pairsInText(*column->lineAt(j));
        columns.append(points);
    }
    return columns;
}

QString checkQuestion(const Fields& f, MExpQuestion& q)
{
    const int reach = reachOf(f), n = countOf(f);
    const int low = f.firstQuadrantOnly ? 0 : -reach;
    Lettered shown;
    QString failure = shownPoints(q, f, shown);
    if (!failure.isEmpty())
        return failure;
    if (shown.size() != n)
        return QStringLiteral("%1 points shown, %2 asked").arg(shown.size()).arg(n);
    const QList<QPoint> values = shown.values();
    if (QSet<QPoint>(values.begin(), values.end()).size() != n)
        return QStringLiteral("two points coincide");
    for (const QPoint& p : values) {
        if (p.x() < low || p.x() > reach || p.y() < low || p.y() > reach)
            return QStringLiteral("(%1, %2) outside %3 .. %4").arg(p.x()).arg(p.y()).arg(low).arg(reach);
        if (f.complexity >= 2 && p == QPoint(0, 0))
            return QStringLiteral("the origin in a quadrant question");
    }
    // A run of consecutive letters, either way, without O, X and Y.
    QString letters;
    for (const QString& key : shown.keys())
        letters += key;
    if (n >= 2 || f.complexity == 1) {
        if (letters.contains(QLatin1Char('O')) || letters.contains(QLatin1Char('X')) || letters.contains(QLatin1Char('Y')))
            return QStringLiteral("letters %1").arg(letters);
        if (letters.size() != n || letters.back().unicode() - letters.front().unicode() != n - 1)
            return QStringLiteral("letters %1 are no run").arg(letters);
    }

    const MMathList& answer = q.choice(q.answerIndex());
    Lettered answered;
    switch (f.complexity) {
    case 0: {
        failure = choicePoints(answer, f, answered);
        if (failure.isEmpty() && answered != shown)
            failure = QStringLiteral("the answer key's plane shows other points");
        if (!q.workShape() || !q.answerShape())
            return QStringLiteral("no plane to plot on");
        Lettered overlay, blank;
        if (failure.isEmpty())
            if (const QString meeting = wordsMeeting(*q.answerShape(), q.workShape()); !meeting.isEmpty())
                failure = QStringLiteral("over the plane to plot on ") + meeting;
        if (failure.isEmpty())
            failure = readPlane(*q.answerShape(), f, sideOf(f), 0x0000FF, overlay);
        if (failure.isEmpty() && overlay != shown)
            failure = QStringLiteral("the red overlay shows other points");
        if (failure.isEmpty() && (!readPlane(*q.workShape(), f, sideOf(f), 0, blank).isEmpty() || !blank.isEmpty()))
            failure = QStringLiteral("the plane to plot on is not blank");
        const int columns = f.rangeOfPoints == 2 ? (f.firstQuadrantOnly ? 4 : 5) : 3;
        if (failure.isEmpty() && columnsOf(q.getQuestion()).size() != std::min(n, columns))
            failure = QStringLiteral("%1 columns").arg(columnsOf(q.getQuestion()).size());
        break;
    }
    case 1:
        failure = choicePoints(answer, f, answered);
        if (failure.isEmpty() && answered != shown)
            failure = QStringLiteral("the coordinates are not the plotted points");
        break;
    default: {
        QMap<QString, QString> names;
        failure = readQuadrants(answer, n, names);
        for (auto it = shown.cbegin(); failure.isEmpty() && it != shown.cend(); ++it) {
            if (names.value(it.key()) != locationOf(it.value()))
                failure = QStringLiteral("%1 answered %2").arg(it.key(), names.value(it.key()));
        }
        break;
    }
    }
    if (!failure.isEmpty())
        return failure;
    if (q.signature()[0] != 741 || q.signature()[1] != f.complexity * 100 + n)
        return QStringLiteral("signature starts %1, %2").arg(q.signature()[0]).arg(q.signature()[1]);
    if (q.answerFormat() != MQuestion::MultipleChoice)
        return {};

    failure = choicesDistinct(q, q.choiceCount());
    for (int k = 0; failure.isEmpty() && k < q.choiceCount(); ++k) {
        if (k == q.answerIndex())
            continue;
        if (f.complexity >= 2) {
            QMap<QString, QString> names;
            failure = readQuadrants(q.choice(k), n, names);
            if (failure.isEmpty() && QSet<QString>(names.keyBegin(), names.keyEnd()) != QSet<QString>(shown.keyBegin(), shown.keyEnd()))
                failure = QStringLiteral("wrong choice %1 names other points").arg(k);
            continue;
        }
        Lettered wrong;
        failure = choicePoints(q.choice(k), f, wrong);
        if (!failure.isEmpty())
            break;
        const QList<QPoint> w = wrong.values();
        if (wrong.keys() != shown.keys())
            failure = QStringLiteral("wrong choice %1 has other letters").arg(k);
        else if (wrong == shown)
            failure = QStringLiteral("wrong choice %1 shows the answer's points").arg(k);
        else if (QSet<QPoint>(w.begin(), w.end()).size() != n)
            failure = QStringLiteral("wrong choice %1 makes two points coincide").arg(k);
        for (const QPoint& p : w) {
            if (failure.isEmpty() && (p.x() < low || p.x() > reach || p.y() < low || p.y() > reach))
                failure = QStringLiteral("wrong choice %1 leaves the plane").arg(k);
        }
    }
    return failure;
}

TEST_F(PlottingPointsOnPlane, DialogDefaultsPresetsAndTheFirstQuadrantBox)
{
    Generator set;
    MPlottingPointsOnPlaneOptions* d = dialogOf(set);
    ASSERT_NE(d, nullptr);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Points on the Coordinate Plane"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Options"));
    EXPECT_EQ(widget<QGroupBox>(d, "IDC_RANGESTATIC")->title(), QStringLiteral("Range of points"));
    EXPECT_EQ(d->node(QStringLiteral("radioButtonRangeTwenty"))->radioGroup(), QStringLiteral("auto:IDC_RANGESTATIC#0"));
    EXPECT_EQ(d->node(QStringLiteral("radioButtonFivePoints"))->radioGroup(), QStringLiteral("auto:groupBox_3#0"));
    EXPECT_EQ(d->node(QStringLiteral("radioButtonComplexityStateQuadrant2"))->radioGroup(),
        QStringLiteral("auto:groupBox_2#0"));
    auto* firstQuadrant = widget<QCheckBox>(d, "checkBoxFirstQuadrantOnly");
    const auto showsDefaults = [&] {
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRangeTen")->isChecked());
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonThreePoints")->isChecked());
        EXPECT_TRUE(firstQuadrant->isChecked());
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityPlotPoints")->isChecked());
    };
    showsDefaults();

    // Either quadrant question clears and disables the box; plotting enables it again,
    // still clear.
    for (const char* quadrant : { "radioButtonComplexityStateQuadrant", "radioButtonComplexityStateQuadrant2" }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityStateCoordinates"));
        if (!firstQuadrant->isChecked())
            clickIndicator(firstQuadrant);
        ASSERT_TRUE(firstQuadrant->isChecked());
        clickIndicator(widget<QRadioButton>(d, quadrant));
        EXPECT_FALSE(firstQuadrant->isChecked()) << quadrant;
        EXPECT_FALSE(firstQuadrant->isEnabled()) << quadrant;
        EXPECT_EQ(d->fields.firstQuadrantOnly, 0);
    }
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityPlotPoints"));
    EXPECT_TRUE(firstQuadrant->isEnabled());
    EXPECT_FALSE(firstQuadrant->isChecked());

    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        std::array<int, 4> expected; // first quadrant, range, points, complexity
    };
    for (const Preset& p : { Preset { "hard", { 0, 1, 2, 1 } }, Preset { "medium", { 0, 1, 2, 0 } },
             Preset { "easy", { 1, 1, 1, 0 } } }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonRangeTwenty"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        const Fields& f = d->fields;
        EXPECT_EQ((std::array<int, 4> { f.firstQuadrantOnly, f.rangeOfPoints, f.numberOfPoints, f.complexity }),
            p.expected)
            << p.button;
        EXPECT_EQ(d->answerType, 1) << p.button;
    }
    showsDefaults();

    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityStateCoordinates")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFivePoints")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonRangeFive"));
    set.optionsFromDialog();
    EXPECT_EQ((std::array<int, 4> { set.fields.firstQuadrantOnly, set.fields.rangeOfPoints, set.fields.numberOfPoints,
                  set.fields.complexity }),
        (std::array<int, 4> { 0, 0, 2, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
    EXPECT_TRUE(waitForSamplesOf(d));
}

// Every setting combination the dialog allows makes the sweep's questions, in eight parts that
// the test shards share; each answer is checked against the points the question shows.
class PlottingPointsOnPlaneSweep : public PlottingPointsOnPlane, public testing::WithParamInterface<int>
{
};

TEST_P(PlottingPointsOnPlaneSweep, AnswersMatchTheShownPoints)
{
    QList<Fields> all;
    for (int c = 0; c < 2 * 3 * 3 * 4; ++c) {
        Fields f { c % 2, c / 2 % 3, c / 6 % 3, c / 18 };
        kPlottingPointsOnPlaneTable.clamp(f);
        if (f.firstQuadrantOnly == c % 2)
            all.append(f);
    }
    ASSERT_EQ(all.size(), 54);
    QList<Fields> part;
    for (int c = GetParam(); c < all.size(); c += 8)
        part.append(all[c]);
    Generator set;
    sweepQuestions<Generator, Fields>(set, part, 7411 + GetParam(), checkQuestion);
}

INSTANTIATE_TEST_SUITE_P(Parts, PlottingPointsOnPlaneSweep, testing::Range(0, 8));

// The first settings a teacher meets, as multiple choice: in every choice, as on the page, each
// letter stands clear of every other point's dot, even where two points are neighbours on the
// small planes of the choices.
TEST_F(PlottingPointsOnPlane, EveryChoiceKeepsEachLetterOffOtherDots)
{
    Generator set;
    set.setAnswerType(1);
    zvSrand(120);
    int neighbours = 0;
    for (int i = 0; i < 60; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        for (int c = 0; c < q->choiceCount(); ++c) {
            Lettered points;
            ASSERT_EQ(choicePoints(q->choice(c), set.fields, points), QString()) << "question " << i << " choice " << c;
            for (const QPoint& p : points)
                for (const QPoint& o : points)
                    neighbours += p != o && std::abs(p.x() - o.x()) <= 1 && std::abs(p.y() - o.y()) <= 1;
        }
    }
    // The walk met the neighbouring points it guards.
    EXPECT_GT(neighbours, 0);
}

TEST_F(PlottingPointsOnPlane, PlottingListsColumnsByPlaneWidth)
{
    struct Case
    {
        Fields fields;
        int columns;
    };
    // Five points: one each in five columns on the wide plane, points 1 and 5 together in
    // four on its first quadrant, three columns otherwise and for the answers.
    for (const Case& c : { Case { { 0, 2, 2, 0 }, 5 }, Case { { 1, 2, 2, 0 }, 4 }, Case { { 0, 1, 2, 0 }, 3 },
             Case { { 0, 2, 2, 3 }, 3 } }) {
        zvSrand(5);
        Generator set;
        set.fields = c.fields;
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        QList<QPoint> inOrder;
        for (int i = 0; i < 5; ++i) {
            int x = 0, y = 0;
            set.pointOfLast(i).x.asInteger(x);
            set.pointOfLast(i).y.asInteger(y);
            inOrder.append(QPoint(x, y));
        }
        const QList<QList<QPoint>> columns = columnsOf(q->getQuestion());
        ASSERT_EQ(columns.size(), c.columns) << c.columns;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(columns[i % c.columns].at(i / c.columns), inOrder[i]) << c.columns << " point " << i;
        if (c.fields.complexity == 0) {
            set.fields.complexity = 1; // the same points as a coordinate answer
            EXPECT_EQ(columnsOf(set.coordinateList(&set.pointOfLast(0), false)).size(), 3);
        }
    }
}

TEST_F(PlottingPointsOnPlane, OneUnletteredPointUnlessItsCoordinatesAreAsked)
{
    zvSrand(21);
    Generator set;
    for (int complexity = 0; complexity < 4; ++complexity) {
        set.fields = { 0, 0, 0, complexity };
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const MMathList question = q->getQuestion();
        const MMathList& answer = q->choice(q->answerIndex());
        Lettered onPlane, written;
        if (MShape* plane = firstFigure(complexity == 0 ? answer : question)) {
            ASSERT_EQ(readPlane(*plane, set.fields, complexity == 0 ? answerKeySideOf(set.fields) : sideOf(set.fields),
                          complexity == 0 ? 0 : 0xFF0000, onPlane),
                QString());
            ASSERT_EQ(onPlane.size(), 1);
        }
        switch (complexity) {
        case 1:
            EXPECT_EQ(onPlane.firstKey().size(), 1) << "the plotted point carries its letter";
            ASSERT_EQ(readPairs(answer, true, written), QString()) << "and the answer names it";
            EXPECT_EQ(written, onPlane);
            break;
        case 2:
            EXPECT_EQ(onPlane.firstKey(), QString());
            break;
        default:
            ASSERT_EQ(readPairs(question, false, written), QString()) << complexity;
            EXPECT_EQ(written.size(), 1);
            if (complexity == 0) {
                EXPECT_EQ(onPlane, written);
            }
            break;
        }
    }
}

TEST_F(PlottingPointsOnPlane, QuadrantAnswersNameAxesAndQuadrants)
{
    Generator set;
    set.fields = { 0, 1, 2, 3 };
    zvSrand(3);
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    ASSERT_TRUE(q);
    // The answer of hand-made points: one per place a point can lie off the origin.
    const MOrderedPair pairs[] = { MOrderedPair(MExpression(0), MExpression(-4)),
        MOrderedPair(MExpression(7), MExpression(0)), MOrderedPair(MExpression(-1), MExpression(2)),
        MOrderedPair(MExpression(-3), MExpression(-3)), MOrderedPair(MExpression(2), MExpression(-9)) };
    const CString& names = set.pointNamesOfLast();
    QMap<QString, QString> answered;
    ASSERT_EQ(readQuadrants(set.quadrantAnswers(pairs), 5, answered), QString());
    const char* expected[] = { "y-axis", "x-axis", "II", "III", "IV" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(answered.value(QString(QChar(names.GetAt(i)))), QLatin1String(expected[i])) << i;
    EXPECT_EQ(columnsOf(set.quadrantAnswers(pairs)).size(), 3);
}

TEST_F(PlottingPointsOnPlane, WrongPointsStayOnThePlaneAndDiffer)
{
    zvSrand(12);
    for (const Fields& f : { Fields { 1, 0, 0, 0 }, Fields { 0, 0, 0, 1 }, Fields { 0, 2, 0, 2 } }) {
        Generator set;
        set.fields = f;
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const int reach = reachOf(f), low = f.firstQuadrantOnly ? 0 : -reach;
        // Corners and axis points of the plane as well as the question's own point.
        for (const QPoint& p : { QPoint(0, 0), QPoint(reach, reach), QPoint(low, reach), QPoint(reach, 0), QPoint(3, 3) }) {
            const MOrderedPair from(MExpression(p.x()), MExpression(p.y()));
            QSet<QPoint> seen;
            for (int i = 0; i < 200; ++i) {
                MOrderedPair to;
                ASSERT_TRUE(set.wrongPoint(from, to));
                int x = 0, y = 0;
                ASSERT_TRUE(to.x.asInteger(x) && to.y.asInteger(y)) << "written as whole numbers";
                EXPECT_NE(QPoint(x, y), p);
                EXPECT_TRUE(x >= low && x <= reach && y >= low && y <= reach) << x << ", " << y;
                seen.insert(QPoint(x, y));
            }
            EXPECT_GE(seen.size(), 2) << p.x() << ", " << p.y();
        }
    }
}

TEST_F(PlottingPointsOnPlane, DirectionsFollowTheComplexity)
{
    Generator set;
    const char* const rows[][2] = { { "Plot each point.", "Plotting Points" },
        { "State the coordinates of each point.", "Writing the Coordinates of Points" },
        { "State the quadrant or axis that each point lies in.", "Quadrants of Points" },
        { "State the quadrant or axis that each point lies in.", "Quadrants of Points" } };
    for (int complexity = 0; complexity < 4; ++complexity) {
        set.fields.complexity = complexity;
        set.setDirections();
        EXPECT_STREQ(set.directions().data(), rows[complexity][0]);
        EXPECT_STREQ(set.getDescription().data(), rows[complexity][1]);
    }
}

TEST_F(PlottingPointsOnPlane, SamePointsSameSignatureAndSetsHoldDistinctQuestions)
{
    Generator set;
    set.fields = { 0, 0, 0, 2 };
    zvSrand(31);
    std::unique_ptr<MExpQuestion> first(set.makeQuestion());
    zvSrand(31);
    MExpQuestion* again = set.generateQuestion();
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->signature(), again->signature());
    EXPECT_EQ(first->getQuestion(), again->getQuestion());
    ASSERT_EQ(set.acceptQuestion(first.release()), 1);
    EXPECT_EQ(set.acceptQuestion(again), 0) << "the same point twice";
    delete again;

    Generator full;
    full.fields = { 0, 0, 1, 1 };
    fillSet(full, 30);
    ASSERT_EQ(full.questionCount(), 30);
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < 30; ++i) {
        const auto& s = full.questionAt(i)->signature();
        signatures.insert(QList<qint32>(s.begin(), s.end()));
    }
    EXPECT_EQ(signatures.size(), 30);
}

TEST_F(PlottingPointsOnPlane, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 2, 0, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).u8(1).i32(2).i32(0).i32(1);
    Generator back;
    dialogOf(back);
    const QByteArray record = storedRoundTrip(set, tail, back);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_TRUE(back.isMultipleChoice());
    EXPECT_EQ(dialogOf(back)->fields.rangeOfPoints, 2) << "loading fills the dialog";

    // Out of range values come back in range, and a quadrant question drops the first
    // quadrant as the dialog does.
    Generator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(1).i32(-3).i32(9).i32(12)));
    const Fields& f = clamped.fields;
    EXPECT_EQ((std::array<int, 4> { f.firstQuadrantOnly, f.rangeOfPoints, f.numberOfPoints, f.complexity }),
        (std::array<int, 4> { 0, 0, 2, 3 }));
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    ASSERT_TRUE(q);
    EXPECT_EQ(checkQuestion(clamped.fields, *q), QString());

    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

QByteArray plottingShapeBytes(const MShape& shape)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    const_cast<MShape&>(shape).Serialize(ar);
    ar.Close();
    return bytes;
}

// One set lays its blank planes out once for its settings and copies them into each
// question; every plane must still store as one laid out afresh, also after the line
// thickness or the settings change between questions.
TEST_F(PlottingPointsOnPlane, ReusedBlankPlanesStoreAsFreshOnes)
{
    const double savedThickness = theGlobalObject.preferences.LineThickness.load();
    struct Step
    {
        Fields fields;
        double thickness;
    };
    const Step steps[] = { { { 0, 1, 1, 0 }, 1.0 }, { { 0, 1, 1, 0 }, 1.0 }, { { 0, 1, 1, 0 }, 1.4 },
        { { 1, 0, 1, 0 }, 1.4 }, { { 0, 2, 2, 1 }, 1.4 }, { { 0, 2, 2, 1 }, 1.0 } };
    Generator set;
    int seed = 31;
    for (const Step& step : steps) {
        theGlobalObject.preferences.LineThickness.store(step.thickness);
        set.fields = step.fields;
        set.setAnswerType(1);
        zvSrand(++seed);
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        if (step.fields.complexity == 0) {
            ASSERT_TRUE(q->workShape());
            const auto fresh = set.makePlane(sideOf(step.fields));
            EXPECT_EQ(plottingShapeBytes(*q->workShape()), plottingShapeBytes(*fresh)) << step.thickness;
        }
        // A set that never made a question draws the same points on a plane of its own.
        Generator cold;
        cold.fields = step.fields;
        cold.setAnswerType(1);
        zvSrand(seed);
        std::unique_ptr<MExpQuestion> fromCold(cold.makeQuestion());
        ASSERT_TRUE(fromCold);
        const MMathList shown = q->getQuestion();
        const MMathList shownCold = fromCold->getQuestion();
        ASSERT_EQ(shown.singleShape() != nullptr, step.fields.complexity == 1);
        if (shown.singleShape())
            EXPECT_EQ(plottingShapeBytes(*shown.singleShape()), plottingShapeBytes(*shownCold.singleShape()))
                << step.thickness;
        if (q->answerShape())
            EXPECT_EQ(plottingShapeBytes(*q->answerShape()), plottingShapeBytes(*fromCold->answerShape()))
                << step.thickness;
    }
    theGlobalObject.preferences.LineThickness.store(savedThickness);
}

// The widest planes and the quadrant answers as a page shows them, answers revealed, for a
// person to look at: points-on-the-plane.png beside the test program. The grey line marks
// the width of a one-column page.
TEST_F(PlottingPointsOnPlane, PictureOfTheWidePlanes)
{
    struct Row
    {
        Fields fields;
        int multipleChoice;
    };
    const Row rows[] = { { { 0, 2, 2, 0 }, 0 }, { { 1, 2, 2, 1 }, 1 }, { { 0, 0, 2, 2 }, 0 }, { { 0, 1, 1, 3 }, 1 } };
    zvSrand(44);
    std::vector<std::unique_ptr<MExpQuestion>> questions;
    int height = 0;
    for (const Row& row : rows) {
        Generator set;
        set.fields = row.fields;
        set.setAnswerType(row.multipleChoice);
        questions.emplace_back(set.makeQuestion());
        ASSERT_TRUE(questions.back());
        EXPECT_EQ(checkQuestion(row.fields, *questions.back()), QString());
        questions.back()->setAnswersRevealed(true);
        MDrawContext measure;
        measure.setTwipsMapping(0, 1.0);
        MIntSize size;
        questions.back()->printQuestion(size, measure, MIntPoint(0, 0), true, true, false);
        height += size.cy + 400;
    }
    const double pixelsPerTwip = 96.0 / 1440;
    QImage page(int(12240 * pixelsPerTwip), int(height * pixelsPerTwip) + 20, QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(int(96 / 0.0254));
    page.setDotsPerMeterY(int(96 / 0.0254));
    page.fill(Qt::white);
    {
        QPainter marks(&page);
        marks.setPen(Qt::lightGray);
        const int edge = int((720 + 10080) * pixelsPerTwip);
        marks.drawLine(edge, 0, edge, page.height());
    }
    MDrawContext dc(&page);
    dc.setTwipsMapping(0, 1.0);
    int top = -200;
    for (auto& q : questions) {
        MIntSize size;
        q->printQuestion(size, dc, MIntPoint(720, top), false, true, false);
        top -= size.cy + 400;
    }
    dc.end();
    const QString path = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
        + QStringLiteral("/points-on-the-plane.png");
    EXPECT_TRUE(page.save(path));
}


// The Hard preset's planes show five lettered points whose coordinates are asked: no number
// of a plane touches a dot there, in the question or in a choice, nor anywhere the first
// settings and the plotting form draw their planes.
TEST_F(PlottingPointsOnPlane, NumbersKeepClearOfTheDots)
{
    zvSrand(150);
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> sheet;
    for (const Fields& f : { Fields { 0, 1, 2, 1 }, Fields { 0, 0, 2, 1 }, Fields { 0, 1, 2, 0 }, Fields { 0, 0, 2, 2 } }) {
        Generator set;
        set.fields = f;
        set.setAnswerType(f.complexity == 1 ? 1 : 0);
        for (int i = 0; i < 40; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QString fault = checkQuestion(f, *q);
            EXPECT_TRUE(fault.isEmpty()) << "complexity " << f.complexity << " question " << i << ": "
                                         << fault.toStdString();
            // The Hard preset's first planes, for a person to look at.
            if (sheet.size() < 4) {
                sheet << q.get();
                owned.push_back(std::move(q));
            }
        }
    }
    expectAnsweredSheet(sheet, QStringLiteral("points-hard-preset.png"));
}

} // namespace

} // namespace plotting_points_on_plane_test
