// Whole question sets as a teacher asks for them, over every offered topic in each of its
// presets, in free response and in multiple choice: no set repeats a question as a student
// reads it, a set of 30 is full unless the table of short sets below names the topic and
// preset with the reason, and a set that ends short says so once, with how many it made and
// which setting widens the choice. The test command makes one set of each preset in each
// form; ZV_DEEP_SWEEP=1 makes several and prints what it found.
#include "app/dialogs/MGenerateProgress.h"
#include "app/dialogs/MRegenerateFailedDlg.h"
#include "app/options/MQueryOptionsDialog.h"
#include "app/services/DialogSeams.h"
#include "core/model/CArchive.h"
#include "core/model/CObject.h"
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MGeneratorThreadController.h"
#include "document/MRegenerateThreadController.h"
#include "document/MRestartGenerator.h"
#include "document/assignment/MDocument.h"
#include "document/layout/MPageCursor.h"
#include "figures/MShape.h"
#include "graphs/MGraph.h"
#include "graphs/MLineGraph.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>

using namespace zvtest;

namespace {

// The stored bytes of a graph or number line, as hex.
template <class T> QString storedHex(T& item)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    item.Serialize(ar);
    ar.Close();
    return QString::fromLatin1(bytes.toHex());
}

// What a student reads of a question with the answers hidden, and its answer: the words of
// its text and own directions, what each figure it shows is described as with its stored
// drawing, and the graphs it shows. The test's own view, apart from the set's.
QString seenText(MExpQuestion& q)
{
    QStringList parts { q.getQuestion().toInputText().ToQString(), q.getQuestion().accessibleText(0).ToQString(),
        q.questionDirections.ToQString() };
    QList<MShape*> figures;
    for (MShape* s : { q.workShape(), q.multipleChoiceShape.get() }) {
        if (s)
            figures << s;
    }
    MMathList shown = q.getQuestion();
    for (int l = 0; l < shown.lineCount(); ++l) {
        if (MMathList* line = shown.line(l))
            figures += lineFigures(*line);
    }
    // A figure's signature leaves out what is drawn on a grid, and its record holds what is
    // not drawn, so what it draws is read.
    for (MShape* figure : figures)
        parts << figure->description(0).ToQString() + QLatin1Char(' ') + drawnFigure(*figure);
    if (q.questionGraph)
        parts << storedHex(*q.questionGraph);
    if (q.numberLine)
        parts << storedHex(*q.numberLine);
    for (int i = 0; MMathObject* item = shown.itemAt(i); ++i) {
        if (item->graph())
            parts << storedHex(*item->graph());
        if (item->numberLine())
            parts << storedHex(*item->numberLine());
    }
    parts << QStringLiteral("answer: ") + q.choice(q.answerIndex()).toInputText().ToQString();
    return parts.join(QLatin1Char('\n'));
}

// A set of the topic in the preset and answer form; null for a preset other than the default
// when the topic has no options dialog to take it.
std::unique_ptr<MGenerator> presetSet(const char* className, TopicPreset preset, bool multipleChoice)
{
    std::unique_ptr<MGenerator> set = makeTopicSet(className);
    if (!set || (preset != TopicPreset::Default && !dynamic_cast<MQueryOptionsDialog*>(set->optionsDialog())))
        return nullptr;
    applyPreset(*set, preset, multipleChoice);
    return set;
}

// The notices a run shows: each "Possibilities Exhausted" text, answered with OK.
struct NoticeReader
{
    QStringList notices;
    int operator()(QDialog* d)
    {
        if (auto* failed = qobject_cast<MRegenerateFailedDlg*>(d)) {
            notices << failed->label()->text();
            return 1;
        }
        ADD_FAILURE() << "an unexpected dialog " << d->objectName().toStdString();
        return 0;
    }
};

// What the sweep found, over every set it made.
struct SweepTally
{
    int sets = 0;
    int questions = 0;
    int repeats = 0;
    int shortSets = 0;
    int unreported = 0;
    QStringList shortLines;
};

constexpr int kTopicsPerWalk = 4;
constexpr int kWalks = static_cast<int>((std::size(kOfferedTopics) + kTopicsPerWalk - 1) / kTopicsPerWalk);
// The set a teacher asks for most.
constexpr int kQuestionsAsked = 30;

// The sets of 30 whose options allow fewer distinct questions, and why; any other set that
// ends short fails. A preset of kAnyPreset stands for all of the topic's.
constexpr int kAnyPreset = -1;
struct ShortSet
{
    const char* className;
    int preset; // a TopicPreset, or kAnyPreset
    const char* reason;
};
const ShortSet kShortSets[] = {
    { "MAbsoluteValueGenerator", int(TopicPreset::Default), "11 points on the small number line" },
    { "MAbsoluteValueGenerator", int(TopicPreset::Medium), "11 points on the small number line" },
    { "MOppositesGenerator", int(TopicPreset::Default), "the 10 opposites of -5 to 5" },
    { "MOppositesGenerator", int(TopicPreset::Medium), "the 10 numbers -(-1) to -(-10) without a line" },
    { "MPointsOnNumberLineGenerator", int(TopicPreset::Default), "20 points on the small number line" },
    { "MPointsOnNumberLineGenerator", int(TopicPreset::Medium), "20 points on the small number line" },
    // Every preset keeps the small line, all three situations, positives and no zero; a question
    // is its value, so the ticks other than zero are the whole space.
    { "MPointsOnNumberLineWordGenerator", kAnyPreset,
        "29 ticks of the small lines: 7 temperatures by 5, 12 elevations by 50, 10 profits by 500" },
    { "MExponentsMSGenerator", int(TopicPreset::Hard), "12 powers small enough to evaluate" },
    { "MFactoringSixthGenerator", kAnyPreset, "12 to 16 sums whose terms share a factor at the small size" },
    { "MFractionDivisionAlgorithmicGenerator", int(TopicPreset::Default), "8 divisions at the smallest size" },
    { "MFractionDivisionHowMuchEachGroupGenerator", int(TopicPreset::Default), "18 stories at the smallest size" },
    { "MInequalitiesHangerDiagramsGenerator", int(TopicPreset::Default), "four hanger inequalities" },
    { "MPercentsIntroductionGenerator", int(TopicPreset::Default), "11 multiples of 5% in the few simple layouts" },
    { "MPercentsIntroductionGenerator", int(TopicPreset::Medium), "11 multiples of 5% in the few simple layouts" },
    { "MConvertingUnitsGenerator", int(TopicPreset::Medium), "24 conversions between the units chosen" },
    { "MCubeFormulaGenerator", kAnyPreset, "6 to 11 edge lengths of a drawn cube" },
    { "MCubeStructuresDrawingGenerator", int(TopicPreset::Medium), "3 cubes, of sides 2 to 4, fit the medium dot paper" },
    { "MCubeStructuresDrawingGenerator", int(TopicPreset::Hard), "3 cubes, of sides 2 to 4, fit the medium dot paper" },
    { "MFractionDivisionHowManyGroupsGenerator", kAnyPreset, "16 to 24 stories at the smallest size" },
    { "MNetsAndSurfaceAreaOfPolyhedraGenerator", int(TopicPreset::Medium),
        "20 solids; the same solid in another unit is the same question by design" },
    { "MEquationsHangerDiagramsGenerator", int(TopicPreset::Default),
        "27 hangers of unit blocks: 21 sums and 6 products of numbers from 2, each side under 10 blocks" },
    { "MEquationsHangerDiagramsGenerator", int(TopicPreset::Medium),
        "27 hangers of unit blocks: 21 sums and 6 products of numbers from 2, each side under 10 blocks" },
    { "MInequalitiesTrueOrFalseGenerator", int(TopicPreset::Default), "8 inequalities of the one operation chosen" },
    { "MInequalitiesTrueOrFalseGenerator", int(TopicPreset::Medium), "8 inequalities of the one operation chosen" },
};

const ShortSet* namedShortSet(const QString& className, TopicPreset preset)
{
    for (const ShortSet& s : kShortSets) {
        if (className == QLatin1String(s.className) && (s.preset == kAnyPreset || s.preset == int(preset)))
            return &s;
    }
    return nullptr;
}

// A set ends short by the work spent since its last new question, not by the time: by the
// run of repeats the set refuses (the run's own bound, which grows with the questions it
// holds), or by this many builds in a row that made nothing. How long that work takes depends
// on the machine and what else it runs; a set that can still grow makes a new question long
// before either bound. The time without a new question is left only as a guard against a
// hang, far beyond what any set takes.
constexpr int kFailedBuildsInARow = 200;
constexpr qint64 kHangGuard = 120000;

class SetSweep : public TopicTest, public testing::WithParamInterface<int>
{
protected:
    // Makes that many sets of the topic with the preset and answer type and checks each,
    // unless the preset leaves the options as another one did (it is that one again).
    void sweepPreset(const char* className, TopicPreset preset, bool multipleChoice, int asked, int sets,
        QList<QByteArray>& seenSettings, SweepTally& tally)
    {
        std::unique_ptr<MGenerator> probe = presetSet(className, preset, multipleChoice);
        if (!probe)
            return;
        const QByteArray settings = probe->settingsSnapshot();
        if (seenSettings.contains(settings))
            return;
        seenSettings << settings;
        probe.reset();
        for (int n = 0; n < sets; ++n) {
            std::unique_ptr<MGenerator> set = presetSet(className, preset, multipleChoice);
            ASSERT_TRUE(set);
            sweepSet(*set, QLatin1String(className), preset, multipleChoice, asked, tally);
        }
    }

    void sweepSet(MGenerator& set, const QString& className, TopicPreset preset, bool multipleChoice, int asked,
        SweepTally& tally)
    {
        NoticeReader reader;
        ScopedSeam<std::function<int(QDialog*)>> dialogs { DialogSeams::exec, std::ref(reader) };
        MRegenerateThreadController controller(false);
        controller.addJob(&set, asked);
        controller.setStallTimeout(kHangGuard);
        controller.setFailedRunLimit(kFailedBuildsInARow);
        MGenerateProgress::run(controller, true);

        const QString where = QStringLiteral("%1, %2, %3")
                                  .arg(className, presetName(preset),
                                      multipleChoice ? QStringLiteral("multiple choice") : QStringLiteral("free response"));
        ++tally.sets;
        for (const MGeneratorJob* job : controller.jobs()) {
            if (job->done < job->wanted) {
                EXPECT_TRUE(job->failedRun >= kFailedBuildsInARow || job->refusedRun >= controller.refusedRunLimit(job->done))
                    << where.toStdString() << ": ended by the clock, not by the work spent";
            }
        }
        QHash<QString, int> seen;
        for (int i = 0; i < set.questionCount(); ++i) {
            const QString text = seenText(*set.questionAt(i));
            if (seen.contains(text)) {
                ++tally.repeats;
                ADD_FAILURE() << where.toStdString() << ": questions " << seen.value(text) + 1 << " and " << i + 1
                              << " read the same:\n"
                              << text.toStdString();
            }
            seen.insert(text, i);
        }

        const int made = set.questionCount();
        tally.questions += made;
        if (made >= asked) {
            EXPECT_TRUE(reader.notices.isEmpty()) << where.toStdString();
            return;
        }
        ++tally.shortSets;
        EXPECT_TRUE(namedShortSet(className, preset))
            << where.toStdString() << ": " << made << " of " << asked << " with no reason named for a short set; told:\n"
            << reader.notices.join(QStringLiteral("\n--\n")).toStdString();
        tally.shortLines << QStringLiteral("%1: %2 of %3: %4")
                                .arg(where)
                                .arg(made)
                                .arg(asked)
                                .arg(reader.notices.value(0).section(QLatin1Char('\n'), -1));
        // Told once, with the number made and the setting that widens the choice.
        const bool told = reader.notices.size() == 1
            && reader.notices.first().contains(QStringLiteral(" %1 unique ").arg(made))
            && !reader.notices.first().contains(QStringLiteral("relax the options"));
        if (!told)
            ++tally.unreported;
        EXPECT_TRUE(told) << where.toStdString() << ": " << made << " of " << asked << ", notices:\n"
                          << reader.notices.join(QStringLiteral("\n--\n")).toStdString();
    }
};

TEST_P(SetSweep, NoSetRepeatsAQuestionAndAShortSetSaysWhy)
{
    const int asked = kQuestionsAsked;
    const int setsEach = sampleRuns(1, 4);
    const bool deep = sampleRuns(0, 1) != 0;
    zvSrand(104u + unsigned(GetParam()));
    SweepTally tally;
    const int first = GetParam() * kTopicsPerWalk;
    for (int t = first; t < first + kTopicsPerWalk && t < static_cast<int>(std::size(kOfferedTopics)); ++t) {
        QList<QByteArray> seenSettings;
        for (int p = 0; p < int(std::size(kTopicPresets)); ++p) {
            for (bool multipleChoice : { false, true })
                sweepPreset(kOfferedTopics[t], kTopicPresets[p], multipleChoice, asked, setsEach, seenSettings, tally);
        }
    }
    if (deep) {
        std::cout << "walk " << GetParam() + 1 << ": " << tally.sets << " sets, " << tally.questions << " questions, "
                  << tally.repeats << " repeats, " << tally.shortSets << " short (" << tally.unreported
                  << " without the setting named)\n";
        for (const QString& line : tally.shortLines)
            std::cout << "  short: " << line.toStdString() << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, SetSweep, testing::Range(0, kWalks));

// A set of fifteen at the topic's first settings, as a teacher first prints it. Each page takes
// every row that fits: the question that opens a page does so only because it, with the room
// under it, is taller than what the page before left. Pages whose last question stands alone
// are drawn for a person to look at. Laying out a set takes seconds
// under the sanitizers, so the test command takes every twelfth topic; ZV_DEEP_SWEEP=1 all.
TEST(SetPages, APageBeginsOnlyWithARowThePageBeforeHadNoRoomFor)
{
    MDocument& doc = theGlobalObject.document();
    zvSrand(127u);
    const size_t stride = size_t(sampleRuns(12, 1));
    for (size_t t = 0; t < std::size(kOfferedTopics); t += stride) {
        const char* topic = kOfferedTopics[t];
        doc.reset();
        std::unique_ptr<MGenerator> made = makeTopicSet(topic);
        ASSERT_TRUE(made) << topic;
        applyPreset(*made, TopicPreset::Default, false);
        fillTopicSet(*made, 15);
        if (auto* restart = dynamic_cast<MRestartGenerator*>(made.get()))
            restart->setDirections();
        MGenerator* set = made.release();
        doc.questionSets.AddTail(set);
        doc.renumber();
        const int pages = int(std::ceil(doc.layoutPages(false, false)));
        const int lowestY = doc.makePageCursor().lowestY();
        MDrawContext measuring;
        measuring.setTwipsMapping(0, 1.0);
        QHash<int, int> pageBottom;
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            MIntSize size;
            q->printQuestion(size, measuring, MIntPoint(0, 0), true, true, false);
            const MPlacement& at = q->placement();
            if (at.page > 1 && !pageBottom.contains(at.page))
                EXPECT_GT(size.cy, pageBottom.value(at.page - 1) - lowestY)
                    << topic << ": question " << i + 1 << " opens page " << at.page << " but fits on the page before";
            pageBottom[at.page] = std::min(pageBottom.value(at.page, 0), at.position.y - size.cy);
        }
        const int lone = set->questionCount() > 1 ? set->questionAt(set->questionCount() - 2)->placement().page : 0;
        if (pages > 1 && lone < pages) {
            for (int page = pages - 1; page <= pages; ++page) {
                constexpr double kPixelsPerTwip = 80.0 / 1440;
                QImage sheet(int(12240 * kPixelsPerTwip), int(15840 * kPixelsPerTwip), QImage::Format_RGB32);
                sheet.setDotsPerMeterX(qRound(80 / 0.0254));
                sheet.setDotsPerMeterY(qRound(80 / 0.0254));
                sheet.fill(Qt::white);
                MDrawContext dc(&sheet);
                dc.setTwipsMapping(0, 1.0);
                doc.renderPage(dc, page, false, false, nullptr);
                dc.end();
                saveSheet(sheet, QStringLiteral("set-pages-%1-%2.png").arg(QLatin1String(topic)).arg(page));
            }
        }
    }
    doc.reset();
}

} // namespace
