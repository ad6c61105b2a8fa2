// Every offered topic with each value of each option a teacher clicks in its dialog (each
// check box, each member of each group of choices, each entry of each list), set one at a time
// from the defaults, and with each preset: a small set of each is saved and opened again, and
// read back as undo reads it, and what is read back stores the very same bytes; regenerating a
// question, then undo and redo, give back the states before and after. The test command walks
// every such setting once, in one of the two answer forms; ZV_DEEP_SWEEP=1 makes both forms of
// each, with larger sets.
//
// The same sets are read as drawn: every figure of every question made (work and answer
// figures, the choices' figures, figures in the question's and the choices' lines) is read at
// the size it is drawn, and no text crosses a line or meets another text; printed with its answer
// in context each keeps to its column, and its copied picture reads as printed. Their texts are
// read as the text-forms sweep reads them (LaTeX, spoken texts and what each figure says of what it
// draws). Each set is made once for every check; making the sets is most of the walk's work.
#include "core/util/RandomHelpers.h"
#include "document/MGenerator.h"
#include "document/MExpQuestion.h"
#include "document/MQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/OptionSetting.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/PrintedQuestionChecks.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/texts/TextFormChecks.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace option_value_sweep_test {

using namespace zvtest;

namespace {

// The assignment's payload without the time of saving, so that equal states give equal bytes.
QByteArray statePayload(MDocument& doc)
{
    doc.setExportMode(true);
    const QByteArray payload = doc.writePayload();
    doc.setExportMode(false);
    return payload;
}

// Saves an assignment of the set and opens it again, reads it back as undo does, regenerates
// its first question and steps back and forth: the first fault found, empty when none.
QString roundTripFault(std::unique_ptr<MGenerator> set)
{
    MDocument doc;
    doc.reset();
    doc.questionSets.AddTail(set.release());
    doc.renumber();
    const QByteArray before = statePayload(doc);

    // The file: what opens again stores the same bytes.
    QByteArray saved;
    doc.saveToBytes(saved);
    MDocument reopened;
    reopened.reset();
    if (!reopened.loadFromBytes(saved))
        return QStringLiteral("the saved file does not open again");
    if (reopened.questionSetAt(0)->GetRuntimeClass() != doc.questionSetAt(0)->GetRuntimeClass())
        return QStringLiteral("the set opens again read-only");
    if (statePayload(reopened) != before)
        return QStringLiteral("the set opened again stores other bytes");

    // Undo's snapshots: Regenerate, Undo, Redo.
    const QByteArray beforeSnapshot = doc.compressedPayload();
    MGenerator* live = doc.questionSetAt(0);
    live->regenerateQuestion(live->questionAt(0));
    const QByteArray after = statePayload(doc);
    const QByteArray afterSnapshot = doc.compressedPayload();
    MDocument steps;
    steps.reset();
    if (!steps.restorePayload(beforeSnapshot))
        return QStringLiteral("undo cannot read the state before Regenerate");
    if (statePayload(steps) != before)
        return QStringLiteral("undo gives another state than the one before Regenerate");
    if (!steps.restorePayload(afterSnapshot))
        return QStringLiteral("redo cannot read the state after Regenerate");
    if (statePayload(steps) != after)
        return QStringLiteral("redo gives another state than the one after Regenerate");
    return {};
}

// Every figure a page shows of the question: the work figure alone (the sheet) and with the
// answer figure over it (the key), the choices' figure, and the figures on the lines of the
// question and of each choice. Owned by the question, except those made here into `made`.
QList<const MShape*> drawnFigures(MExpQuestion& q, std::vector<std::unique_ptr<MShape>>& made)
{
    QList<const MShape*> figures;
    if (q.workShape())
        figures << q.workShape();
    if (q.answerShape()) {
        if (q.workShape()) {
            auto both = std::make_unique<MShape>();
            both->addShapeCopy(*q.workShape());
            both->addShapeCopy(*q.answerShape());
            figures << both.get();
            made.push_back(std::move(both));
        } else {
            figures << q.answerShape();
        }
    }
    if (q.multipleChoiceShape)
        figures << q.multipleChoiceShape.get();
    for (MMathList* list : q.contentLists())
        for (int l = 0; l < list->lineCount(); ++l)
            if (MMathList* line = list->line(l))
                for (MShape* shape : lineFigures(*line))
                    figures << shape;
    return figures;
}

class OptionValueSweep : public TopicTest, public testing::WithParamInterface<int>
{};

TEST_P(OptionValueSweep, EachOptionValueSavesOpensUndoesTheSameAndEveryFigureReads)
{
    const char* className = kOfferedTopics[GetParam()];
    const bool deep = sampleRuns(0, 1) != 0;
    zvSrand(127u + unsigned(GetParam()));
    const int questions = sampleRuns(2, 8);

    // The walk reads each set's figures as it is made and keeps the sets of settings not met
    // before; they go through the file and undo only after the walk, because regenerating
    // draws numbers and would change every set made after it.
    struct Kept
    {
        QString where;
        std::unique_ptr<MGenerator> set;
    };
    std::vector<Kept> kept;
    QList<QByteArray> seen;
    int settings = 0;
    int empty = 0;
    QStringList found;
    int figures = 0;
    TextFormChecks texts;
    walkOfferedSettings(className, deep, [&](const OptionSetting& s, bool multipleChoice, std::unique_ptr<MGenerator> set) {
        const QByteArray settingsBytes = set->settingsSnapshot();
        const bool newSetting = !seen.contains(settingsBytes);
        fillTopicSet(*set, questions);
        const QString form = multipleChoice ? QStringLiteral("multiple choice") : QStringLiteral("free response");
        for (int k = 0; k < set->questionCount(); ++k) {
            auto* q = dynamic_cast<MExpQuestion*>(set->questionAt(k));
            if (!q)
                continue;
            texts.checkQuestion(*q, QStringLiteral("%1, %2, %3, question %4")
                                        .arg(QLatin1String(className), settingName(s), form)
                                        .arg(k + 1));
            std::vector<std::unique_ptr<MShape>> made;
            for (const MShape* figure : drawnFigures(*q, made)) {
                ++figures;
                for (const QString& fault : figurelegibility::faults(*figure))
                    found << settingName(s) + QStringLiteral(", question %1: ").arg(k + 1) + fault;
            }
            for (const QString& fault : answerInContextColumnFaults(*q) + exportedPictureFaults(*q))
                found << settingName(s) + QStringLiteral(", question %1: ").arg(k + 1) + fault;
        }
        if (!newSetting)
            return;
        seen << settingsBytes;
        ++settings;
        if (set->questionCount() == 0) {
            ++empty;
            return;
        }
        kept.push_back({ settingName(s) + QStringLiteral(", ") + form, std::move(set) });
    });

    for (Kept& k : kept) {
        const QString fault = roundTripFault(std::move(k.set));
        EXPECT_TRUE(fault.isEmpty()) << className << ", " << k.where.toStdString() << ": " << fault.toStdString();
    }
    if (deep)
        std::cout << className << ": " << settings << " settings, " << kept.size() << " sets stored and read back, "
                  << empty << " made no question; texts: " << texts.counts() << "\n";

    const QString summary = QStringLiteral("%1: %2 faults in %3 figures").arg(QLatin1String(className)).arg(found.size()).arg(figures);
    const QString first = found.mid(0, 8).join(QStringLiteral("\n"));
    EXPECT_TRUE(found.isEmpty()) << summary.toStdString() << "\n" << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Topics, OptionValueSweep, testing::Range(0, static_cast<int>(std::size(kOfferedTopics))),
    [](const testing::TestParamInfo<int>& info) { return std::string(kOfferedTopics[info.param]); });

} // namespace

} // namespace option_value_sweep_test
