/*
 * Checks the generator that has students shade a grid or tape to show a percent, or name the
 * percent a shaded figure shows. Figures are turned into boxes in reading order, then into counts,
 * then into a percent, so a question is judged by what it draws and not by what the generator
 * meant. That reading feeds one check of a whole question, which the sweep runs over the allowed
 * settings. Other tests cover the dialog, the stored record, the layout chances, the figure
 * descriptions, the wrong percents, the size of the question space and the printed key. Settings
 * are written as three values: kind of percent, representation, complexity.
 */
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "core/drawing/MIntRect.h"
#include "figures/MRoundedRect.h"
#include "figures/MShape.h"
#include "figures/MSimplePolygon.h"
#include "generators/percents/MPercentsIntroductionGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <iostream>
#include <tuple>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <optional>

namespace percents_introduction_test {

using namespace zvtest;
using Fields = PercentsIntroductionFields;

class PercentsIntroduction : public TopicTest
{
};

// ---- reading a figure back from what it draws

// The boxes (grid squares or tape boxes) of a figure and which of them are shaded, in
// reading order: top row first, left to right.
struct IntroFigure
{
    // Stays zero when there is no figure, which introPercentOf takes as unreadable.
    int boxes = 0;
    int shaded = 0;
    bool shadedFirst = true; // the shaded boxes come before every blank one
};

// The bounds of one box. The vertical axis points up: top is the larger value, and both the
// sorting and the overlay check count on that.
struct IntroBox
{
    int left;
    int right;
    int bottom;
    int top;
    bool shaded;
};

// A box counts as shaded when a polygon lies anywhere inside it, however deeply nested; its
// outline alone does not count.
bool introHasShading(MShape& shape)
{
    for (int i = 0; MGeometryElement* e = shape.elementAt(i); ++i) {
        if (dynamic_cast<MSimplePolygon*>(e))
            return true;
        if (auto* inner = dynamic_cast<MShape*>(e); inner && introHasShading(*inner))
            return true;
    }
    return false;
}

void introCollectBoxes(MShape& shape, QList<IntroBox>& boxes)
{
    for (int i = 0; MGeometryElement* e = shape.elementAt(i); ++i) {
        // A rounded rectangle is itself a shape, so it has to be tested first; in the other order
        // it would be entered as a container and never counted as a box.
        if (auto* box = dynamic_cast<MRoundedRect*>(e)) {
            int left = 0, right = 0, bottom = 0, top = 0;
            box->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0);
            boxes << IntroBox { left, right, bottom, top, introHasShading(*box) };
        } else if (auto* inner = dynamic_cast<MShape*>(e)) {
            introCollectBoxes(*inner, boxes);
        }
    }
}

// The boxes of a figure in reading order.
QList<IntroBox> introSortedBoxes(MShape* figure)
{
    QList<IntroBox> boxes;
    if (figure)
        introCollectBoxes(*figure, boxes);
    std::sort(boxes.begin(), boxes.end(), [](const IntroBox& a, const IntroBox& b) {
        // The higher row comes first, and within a row the box further left. Boxes of one row have
        // to share exactly the same top, or the order within the row breaks up.
        return a.top != b.top ? a.top > b.top : a.left < b.left;
    });
    return boxes;
}

IntroFigure introReadFigure(MShape* figure)
{
    IntroFigure read;
    const QList<IntroBox> boxes = introSortedBoxes(figure);
    read.boxes = int(boxes.size());
    bool blankSeen = false;
    for (const IntroBox& b : boxes) {
        if (b.shaded) {
            ++read.shaded;
            // Once false it stays false. Shaded, blank, shaded gives two shaded boxes, but the
            // blank seen before the third box marks the shading as broken.
            read.shadedFirst = read.shadedFirst && !blankSeen;
        } else {
            blankSeen = true;
        }
    }
    return read;
}

// The percent a shaded figure shows, when it is whole; the student's own reading.
std::optional<int> introPercentOf(const IntroFigure& f)
{
    // The test for no boxes comes first because the remainder would divide by zero. Three of four
    // boxes give 300 / 4 = 75; one of three leaves a remainder and has no whole percent. A figure
    // with nothing shaded reads as 0, not as unreadable.
    if (f.boxes == 0 || (100 * f.shaded) % f.boxes != 0 || !f.shadedFirst)
        return std::nullopt;
    return 100 * f.shaded / f.boxes;
}

// "35%" as the page writes it: the number then the percent sign, nothing else.
std::optional<int> introPercentText(const MMathList& list)
{
    // The input text may put the percent sign in quotation marks, so the pattern takes it with or
    // without them. Anything else beside the number makes the match fail.
    static const QRegularExpression percent(QStringLiteral("^\\s*(\\d+)\\s*\"?\\s*%\\s*\"?\\s*$"));
    const QRegularExpressionMatch m = percent.match(MMathList(list).toInputText().ToQString());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

bool introLowestTermsTape(const IntroFigure& f)
{
    // Leaves eleven layouts: 1 of 2; 1 and 3 of 4; 1 to 4 of 5; 1, 3, 7 and 9 of 10. Five of ten
    // is refused because one of two already shows 50%.
    return (f.boxes == 2 || f.boxes == 4 || f.boxes == 5 || f.boxes == 10) && f.shaded > 0 && f.shaded < f.boxes
        && std::gcd(f.boxes, f.shaded) == 1;
}

// The figure a representation must have: the grid is 100 squares, the tape one of the
// layouts in lowest terms.
QString introFigureFault(const Fields& f, const IntroFigure& read, const char* which)
{
    if (f.representation == 0 && read.boxes != 100)
        return QStringLiteral("%1: a grid of %2 squares").arg(QLatin1String(which)).arg(read.boxes);
    if (f.representation == 1 && !introLowestTermsTape(read))
        return QStringLiteral("%1: a tape of %2 boxes, %3 shaded").arg(QLatin1String(which)).arg(read.boxes).arg(read.shaded);
    // Asked of the grid and the tape alike, as the two checks above look at counts and would
    // accept shading that starts in the middle.
    if (!read.shadedFirst)
        return QStringLiteral("%1: shading is not the first boxes").arg(QLatin1String(which));
    return {};
}

bool introAllowedPercent(const Fields& f, int p)
{
    // These are the eleven percents the tape layouts can show, not every multiple of 5: 5, 15 or
    // 35 is missing. The same list holds for the grid when multiples are asked for.
    static const int multiples[] = { 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90 };
    if (f.percentKind == 1)
        return p >= 1 && p <= 99;
    return std::find(std::begin(multiples), std::end(multiples), p) != std::end(multiples);
}

// A wrong percent: another whole percent from 1 to 99, within five steps of the true one
// (steps of 5 for the multiples of 5%, of 1 for any integer).
QString introWrongPercentFault(const Fields& f, int truth, int wrong)
{
    const int step = f.percentKind == 0 ? 5 : 1;
    const int offset = wrong - truth;
    // With 90% and steps of 5 the offsets reach 25 either way, so 65 to 95 are allowed, since 100
    // and more fall outside the range. An offset of 3 is no multiple of the step and fails.
    if (wrong < 1 || wrong > 99 || offset == 0 || offset % step != 0 || std::abs(offset) > 5 * step)
        return QStringLiteral("wrong %1% for %2%").arg(wrong).arg(truth);
    return {};
}

// The answer overlay (its outlines dropped) shades exactly the first boxes of the blank work
// figure it lies on: each shading's middle falls in one of them, one shading a box.
QString introOverlayFault(MExpQuestion& q, int shaded)
{
    // Kept in reading order, so the index of a work box tells whether it is one of the first
    // boxes.
    const QList<IntroBox> work = introSortedBoxes(q.workShape());
    QList<IntroBox> overlay;
    if (q.answerShape())
        introCollectBoxes(*q.answerShape(), overlay);
    QSet<int> covered;
    for (const IntroBox& b : overlay) {
        // Outlines repeated in the overlay carry no shading and are passed over.
        if (!b.shaded)
            continue;
        const int x = (b.left + b.right) / 2;
        const int y = (b.bottom + b.top) / 2;
        int at = -1;
        for (int k = 0; k < work.size(); ++k) {
            // The comparison is strict, so a middle on the edge between two boxes belongs to
            // neither, and the index stays -1.
            if (work[k].left < x && x < work[k].right && work[k].bottom < y && y < work[k].top)
                at = k;
        }
        // For 75% on a tape the indexes 0, 1 and 2 are accepted. Index 3, a shading outside the
        // work figure and a second one in the same box are all faults.
        if (at < 0 || at >= shaded || covered.contains(at))
            return QStringLiteral("the overlay shades work box %1 of the first %2").arg(at).arg(shaded);
        covered.insert(at);
    }
    // The loop finds misplaced shadings but not absent ones; the count does, and it also catches
    // an overlay that does not exist.
    if (covered.size() != shaded)
        return QStringLiteral("the overlay shades %1 boxes, not %2").arg(covered.size()).arg(shaded);
    return {};
}

// The whole check of one question, read from what it shows; gives the percent through truth.
QString introQuestionFault(const Fields& f, bool multipleChoice, MExpQuestion& q, int& truth)
{
    const MMathList& answer = q.choice(q.answerIndex());
    if (f.complexity == 0) {
        const auto given = introPercentText(q.getQuestion());
        if (!given)
            return QStringLiteral("the question is not a percent");
        // Set as soon as the percent is read, so the faults below can name it. If the question
        // cannot be read, the caller's value is left alone.
        truth = *given;
        const IntroFigure shown = introReadFigure(firstFigure(answer));
        if (QString fault = introFigureFault(f, shown, "answer"); !fault.isEmpty())
            return fault;
        // A figure without a readable percent gives an empty optional, which equals no number, so
        // it ends up here too.
        if (introPercentOf(shown) != truth)
            return QStringLiteral("the answer shades %1 of %2").arg(shown.shaded).arg(shown.boxes);
        // The work figure must match the answer box for box but be blank, as the student shades it
        // and the overlay is laid upon it.
        const IntroFigure work = introReadFigure(q.workShape());
        if (work.boxes != shown.boxes || work.shaded != 0)
            return QStringLiteral("the work figure is not the blank figure");
        if (QString fault = introOverlayFault(q, shown.shaded); !fault.isEmpty())
            return fault;
    } else {
        const IntroFigure shown = introReadFigure(firstFigure(q.getQuestion()));
        if (QString fault = introFigureFault(f, shown, "question"); !fault.isEmpty())
            return fault;
        const auto read = introPercentOf(shown);
        const auto given = introPercentText(answer);
        // The figure's reading is tested by itself first because two empty optionals compare as
        // equal: an unreadable figure with an unreadable answer would otherwise pass.
        if (!read || given != read)
            return QStringLiteral("the answer is not the shaded percent");
        truth = *read;
        if (q.workShape() || q.answerShape())
            return QStringLiteral("a find-the-percent question has a work figure");
    }
    if (!introAllowedPercent(f, truth))
        return QStringLiteral("%1% is not of the kind asked").arg(truth);
    if (!multipleChoice)
        return {};
    if (QString fault = choicesDistinct(q, q.choiceCount()); !fault.isEmpty())
        return fault;
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i == q.answerIndex())
            continue;
        std::optional<int> wrong;
        if (f.complexity == 1) {
            wrong = introPercentText(q.choice(i));
        } else {
            const IntroFigure read = introReadFigure(firstFigure(q.choice(i)));
            // A wrong figure must be as well formed as the right one: a grid of 100 squares or one
            // of the eleven tape layouts, shaded from the first box.
            if (QString fault = introFigureFault(f, read, "wrong choice"); !fault.isEmpty())
                return fault;
            wrong = introPercentOf(read);
        }
        if (!wrong || *wrong == truth)
            return QStringLiteral("choice %1 is not a wrong percent").arg(i);
        // A wrong tape is a layout of its own, at any distance.
        if (!(f.complexity == 0 && f.representation == 1)) {
            if (QString fault = introWrongPercentFault(f, truth, *wrong); !fault.isEmpty())
                return fault;
        }
    }
    return {};
}

// Every setting the dialog allows (any integer takes the grid).
QList<Fields> introAllSettings()
{
    QList<Fields> all;
    for (int kind : { 0, 1 })
        for (int representation : { 0, 1 })
            for (int complexity : { 0, 1 }) {
                Fields f { kind, representation, complexity };
                kPercentsIntroductionTable.clamp(f);
                // Clamping turns any integer on a tape into any integer on the grid, which the
                // loops produce anyway. Dropping the changed ones leaves six settings without
                // repeats.
                if (f.representation == representation)
                    all << f;
            }
    return all;
}

// ---- the dialog

TEST_F(PercentsIntroduction, DialogShowsPresetsAndKeepsTheTapeToMultiplesOfFive)
{
    MPercentsIntroductionGenerator set;
    MPercentsIntroductionOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Introduction to Percents"));
    showAndExpose(d);
    const std::map<const char*, const char*> texts {
        { "radioButtonPercentEasyMultiples", "Multiples of 5%" }, { "radioButtonPercentAnyInteger", "Any integer" },
        { "radioButtonRepresentGrid", "Grid" }, { "radioButtonRepresentTapeDiagram", "Tape diagram" },
        { "radioButtonGivenPercentRepresent", "Given percent, shade the figure" },
        { "radioButtonGivenRepresentationFindPercent", "Given shaded figure, find percent" },
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(widget<QRadioButton>(d, name)->text(), QLatin1String(text)) << name;
    EXPECT_EQ(d->node(QStringLiteral("radioButtonPercentAnyInteger"))->radioGroup(),
        QStringLiteral("buttonGroupPercentMultpleOrNot"));
    EXPECT_EQ(d->node(QStringLiteral("radioButtonRepresentTapeDiagram"))->radioGroup(),
        QStringLiteral("auto:groupBox_2#0"));
    // A new dialog: the first radio of every group.
    for (const char* first : { "radioButtonPercentEasyMultiples", "radioButtonRepresentGrid",
             "radioButtonGivenPercentRepresent", "freeResponse" })
        EXPECT_TRUE(widget<QRadioButton>(d, first)->isChecked()) << first;

    clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentTapeDiagram"));
    EXPECT_EQ(d->fields.representation, 1);
    // The tape is selected at this point, so choosing any integer has to move the selection to the
    // grid as well as disable the tape.
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercentAnyInteger"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonRepresentTapeDiagram")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentGrid")->isChecked());
    EXPECT_EQ(d->fields.representation, 0);
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercentEasyMultiples"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentTapeDiagram")->isEnabled());
    // Going back to multiples makes the tape available again but does not select it.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentGrid")->isChecked());

    // Presets set the three topic choices only.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        Fields expected;
        bool tapeEnabled;
    };
    // The hard preset disables the tape and the medium one selects it, so in this order the medium
    // preset must first make it available again.
    for (const Preset& p : { Preset { "hard", { 1, 0, 1 }, false }, Preset { "medium", { 0, 1, 0 }, true },
             Preset { "easy", { 0, 0, 0 }, true } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonRepresentTapeDiagram")->isEnabled(), p.tapeEnabled) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }
    clickIndicator(widget<QRadioButton>(d, "radioButtonGivenRepresentationFindPercent"));
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-percents-introduction-dialog.png")));

    // The easy preset followed by the click on finding the percent leaves 0, 0, 1; the multiple
    // choice made before the presets has to come across with them.
    set.optionsFromDialog();
    const Fields expected { 0, 0, 1 };
    EXPECT_EQ(std::memcmp(&set.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(set.answerType(), 1);
}

// ---- the stored record

TEST_F(PercentsIntroduction, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MPercentsIntroductionGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 1 };
    // Two integers come before the three settings, which follow in field order as 32-bit integers.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(0).i32(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range values come back in range; any integer on a tape, which the dialog never
    // leaves, takes the grid.
    struct Case
    {
        Fields stored;
        Fields loaded;
    };
    // The first case is in range field by field but forbidden as a pair, so the tape becomes the
    // grid. In the second, 7 becomes 1, -2 becomes 0 and 3 becomes 1.
    for (const Case& c : { Case { { 1, 1, 0 }, { 1, 0, 0 } }, Case { { 7, -2, 3 }, { 1, 0, 1 } },
             Case { { -1, 4, -5 }, { 0, 1, 0 } } }) {
        MPercentsIntroductionGenerator loaded;
        // The dialog is made before loading, so the load has to bring an existing dialog up to
        // date and not just the generator's fields.
        ASSERT_NE(loaded.dialog(), nullptr);
        loadSet(loaded, withTail(record, tail.size(),
                            Bytes().i32(1).i32(0).i32(c.stored.percentKind).i32(c.stored.representation).i32(c.stored.complexity)));
        EXPECT_EQ(std::memcmp(&loaded.fields, &c.loaded, sizeof c.loaded), 0) << c.stored.percentKind;
        EXPECT_EQ(std::memcmp(&loaded.dialog()->fields, &c.loaded, sizeof c.loaded), 0) << "the loaded settings reach the dialog";
    }

    expectNewerAndCutRecordsRefused<MPercentsIntroductionGenerator>(record, tail);
}

TEST_F(PercentsIntroduction, DirectionsFollowTheComplexity)
{
    MPercentsIntroductionGenerator set;
    for (int complexity : { 0, 1 }) {
        set.fields = { 0, 1, complexity };
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), complexity == 0
                ? QStringLiteral("Shade each figure to represent the given percent.")
                : QStringLiteral("What percent of each figure is shaded?"));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Introduction to Percents"));
    }
}

// ---- the questions

TEST_F(PercentsIntroduction, LayoutsShowTheElevenMultiplesWithTheirChances)
{
    zvSrand(708);
    std::map<int, int> counts;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        int boxes = 0;
        int shaded = 0;
        MPercentsIntroductionGenerator::chooseLayout(boxes, shaded);
        // Only counts are drawn here, without a figure, so the order of the shading is simply
        // given as right.
        ASSERT_TRUE(introLowestTermsTape({ boxes, shaded, true })) << boxes << " " << shaded;
        ++counts[100 * shaded / boxes];
    }
    // Halves have a chance of 0.2, quarters 0.1 each, fifths and tenths 0.075 each, which adds up
    // to 1. At 40000 draws the spread of a 0.2 share is about 0.002, so the tolerance of 0.01
    // leaves ample room.
    const std::map<int, double> expected { { 50, 0.2 }, { 25, 0.1 }, { 75, 0.1 }, { 20, 0.075 }, { 40, 0.075 },
        { 60, 0.075 }, { 80, 0.075 }, { 10, 0.075 }, { 30, 0.075 }, { 70, 0.075 }, { 90, 0.075 } };
    // Equal sizes rule out a percent that is not in the table. This has to come before the loop,
    // as looking up an absent percent in counts would add it.
    ASSERT_EQ(counts.size(), expected.size());
    for (const auto& [percent, chance] : expected)
        EXPECT_NEAR(double(counts[percent]) / draws, chance, 0.01) << percent;
}

TEST_F(PercentsIntroduction, SweepEveryAnswerIsTheShadedPercent)
{
    MPercentsIntroductionGenerator set;
    // Each allowed setting, twice, so that each meets both question types.
    QList<Fields> combos;
    for (const Fields& f : introAllSettings())
        combos << f << f;
    int checked = 0;
    std::map<std::tuple<int, int, int>, QList<qint32>> signatures;
    sweepQuestions<MPercentsIntroductionGenerator, Fields>(set, combos, 7080,
        [&](const Fields& f, MExpQuestion& q) {
            ++checked;
            int truth = -1;
            // The question type is read from the set at each question, because the sweep uses both
            // types.
            const QString fault = introQuestionFault(f, set.answerType() != 0, q, truth);
            if (!fault.isEmpty())
                return fault;
            // The same question always signs the same; different questions never share.
            const QList<qint32> signature(q.signature().begin(), q.signature().end());
            // The kind of percent is not part of the key: 30% on the grid must sign the same
            // whether it was drawn as a multiple or as any integer. Neither is the question type,
            // so the wrong choices must not affect the signature.
            const auto key = std::make_tuple(truth, f.representation, f.complexity);
            if (auto it = signatures.find(key); it != signatures.end() && it->second != signature)
                return QStringLiteral("one question, two signatures");
            signatures[key] = signature;
            // Written out as a QString because the lambda states no return type and its returns
            // must all agree.
            return QString();
        });
    QSet<QList<qint32>> distinct;
    for (const auto& [key, signature] : signatures)
        distinct.insert(signature);
    // The map holds one signature for each question, so a smaller number of distinct ones would
    // mean that two questions share theirs.
    EXPECT_EQ(distinct.size(), qsizetype(signatures.size()));
    std::cout << "introduction to percents: " << checked << " questions checked over " << combos.size()
              << " settings" << std::endl;
}

TEST_F(PercentsIntroduction, FiguresDescribeTheirPercent)
{
    // Any percent on the grid: the blank work grid, and the answer grid with P squares.
    MPercentsIntroductionGenerator set;
    set.fields = { 1, 0, 0 };
    zvSrand(35);
    std::unique_ptr<MExpQuestion> grid(set.makeQuestion());
    ASSERT_TRUE(grid);
    // The percent is whatever the seed draws; the description is compared with the one the
    // question states.
    const auto percent = introPercentText(grid->getQuestion());
    ASSERT_TRUE(percent);
    EXPECT_EQ(firstFigure(grid->choice(grid->answerIndex()))->descriptionText.ToQString(),
        QStringLiteral("A 10 by 10 grid of 100 squares with %1 square%2 shaded.")
            .arg(*percent)
            .arg(*percent == 1 ? "" : "s"));
    EXPECT_EQ(grid->workShape()->descriptionText.ToQString(), QStringLiteral("A 10 by 10 grid of 100 squares, none shaded."));

    // 75% on a tape: four boxes, the first three shaded.
    set.fields = { 0, 1, 0 };
    zvSrand(75);
    bool seen = false;
    // By the layout chances 75% comes about once in ten draws, so 200 tries are ample; the flag
    // makes the test fail if it never came, instead of passing with nothing checked.
    for (int i = 0; i < 200 && !seen; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        if (introPercentText(q->getQuestion()) != 75)
            continue;
        seen = true;
        EXPECT_EQ(firstFigure(q->choice(q->answerIndex()))->descriptionText.ToQString(),
            QStringLiteral("A tape diagram of 4 boxes, with the first 3 boxes shaded."));
        EXPECT_EQ(q->workShape()->descriptionText.ToQString(), QStringLiteral("A tape diagram of 4 boxes."));
    }
    EXPECT_TRUE(seen);
}

TEST_F(PercentsIntroduction, WrongPercentsStayWithinOneToNinetyNine)
{
    // Multiples of 5%: 90% never meets 100% or more, 10% never 0%; any integer: 1% only
    // 2% to 6%.
    struct Case
    {
        Fields fields;
        int percent;
        int low;
        int high;
    };
    MPercentsIntroductionGenerator set;
    set.setMultipleChoice(true);
    zvSrand(99);
    // The limits are five steps either way, cut to the range: 90 - 25 = 65 and at most 95; 10 + 25
    // = 35 and at least 5; from 1% nothing lies below, so 2 to 6.
    for (const Case& c : { Case { { 0, 0, 1 }, 90, 65, 95 }, Case { { 0, 0, 1 }, 10, 5, 35 },
             Case { { 1, 0, 1 }, 1, 2, 6 } }) {
        set.fields = c.fields;
        int found = 0;
        for (int i = 0; i < 2000 && found == 0; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            // Draws until the wanted percent is the right answer. One such question is enough for
            // each case, and the count checked after the loop fails the case if none turned up.
            if (introPercentText(q->choice(q->answerIndex())) != c.percent)
                continue;
            ++found;
            for (int k = 0; k < q->choiceCount(); ++k) {
                const auto p = introPercentText(q->choice(k));
                ASSERT_TRUE(p);
                // The right answer is readable like the others but is not held to the limits,
                // which describe wrong percents.
                if (k != q->answerIndex()) {
                    EXPECT_GE(*p, c.low) << c.percent;
                    EXPECT_LE(*p, c.high) << c.percent;
                }
            }
        }
        EXPECT_GT(found, 0) << c.percent;
    }
}

TEST_F(PercentsIntroduction, ElevenMultiplesFillASetAndTheSpaceAfterFollowsTheForm)
{
    MPercentsIntroductionGenerator set;
    set.fields = { 0, 1, 0 };
    zvSrand(11);
    for (int i = 0; i < 200 && set.questionCount() < 11; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        // A result of 1 means the set has taken the question, so the pointer must let go of it or
        // it would be deleted twice. A refused question is deleted when the pointer leaves the
        // loop body.
        if (set.acceptQuestion(q.get()) == 1)
            (void)q.release(); // the set owns it now
    }
    EXPECT_EQ(set.questionCount(), 11);
    // A twelfth is always a repeat: the build gives up instead of drawing it.
    EXPECT_EQ(std::unique_ptr<MExpQuestion>(set.makeQuestion()), nullptr);

    // Shading a figure leaves 250 twips in either form: the figure is the work area.
    MPercentsIntroductionGenerator shade;
    // One grid and one tape setting, both with the percent given, each in free response and in
    // multiple choice.
    for (const Fields& f : { Fields { 0, 0, 0 }, Fields { 0, 1, 0 } }) {
        shade.fields = f;
        for (int mc : { 0, 1 }) {
            shade.setAnswerType(mc);
            std::unique_ptr<MExpQuestion> q(shade.makeQuestion());
            ASSERT_TRUE(q);
            EXPECT_EQ(q->spaceAfter(), 250);
        }
    }
    MPercentsIntroductionGenerator find;
    // Finding the percent has no figure to work on, so this form is held to the usual space
    // instead of the fixed 250.
    expectUsualSpaceAndAnsweredSheet(find, QList<Fields> { { 0, 1, 1 }, { 1, 0, 1 } },
        QStringLiteral("generators-percents-introduction-answered.png"));
}

// ---- on paper

using PercentsIntroductionPrint = FileWindowTest;

// Sets added as a teacher adds them, printed with the answer key to a PDF and to pictures
// beside the test program for a person to look at.
TEST_F(PercentsIntroductionPrint, SetsPrintWithTheirPercentsInTheKey)
{
    MainWindow window;
    zvSrand(7081);
    QStringList answers;
    const std::pair<Fields, bool> sets[] = { { { 0, 0, 0 }, false }, { { 0, 1, 1 }, false },
        { { 1, 0, 1 }, true }, { { 0, 1, 0 }, true } };
    for (const auto& [fields, multipleChoice] : sets) {
        auto* set = new MPercentsIntroductionGenerator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 4);
        ASSERT_EQ(set->questionCount(), 4);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            // Only the second set is gathered, which gives the four answers expected below: the
            // first and last have figures for answers, and the third is multiple choice. A
            // question numbered 5 with the answer 20% is looked for as "5)20%".
            if (!multipleChoice && fields.complexity == 1)
                answers << QStringLiteral("%1)%2%").arg(q->number()).arg(*introPercentText(q->choice(q->answerIndex())));
        }
    }
    ASSERT_EQ(answers.size(), 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-percents-introduction-key"));
    // Splits the print in two. The directions are searched before this word and the answers after
    // it, so a percent standing on the worksheet cannot pass for one in the key.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    // Runs of white space become single spaces, so directions that wrap on the page still match.
    const QString sheet = text.left(key).simplified();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Shade each figure to represent the given percent.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("What percent of each figure is shaded?")));
    expectAnswersInKey(text.mid(key), answers);

    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-percents-introduction-context.png"));
}

} // namespace percents_introduction_test
