// Every offered topic with each value of each option a teacher clicks in its dialog (each
// check box, each member of each group of choices, each entry of each list), set one at a time
// from the defaults, and with each preset: a small set of each is saved and opened again, and
// read back as undo reads it, and what is read back stores the very same bytes; regenerating a
// question, then undo and redo, give back the states before and after. The test command walks
// every such setting once, in one of the two answer forms; ZV_DEEP_SWEEP=1 makes both forms of
// each, with larger sets.
//
// The same walk draws every figure of every question made (work and answer figures, the
// choices' figures, figures in the question's and the choices' lines) and reads it at the
// size it is drawn: no text crosses a line or meets another text.
#include "app/forms/ZvForm.h"
#include "app/forms/ZvWidget.h"
#include "app/options/MQueryOptionsDialog.h"
#include "core/util/RandomHelpers.h"
#include "document/MGenerator.h"
#include "document/MExpQuestion.h"
#include "document/MQuestion.h"
#include "document/MStandardGenerator.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace option_value_sweep_test {

using namespace zvtest;

namespace {

// One setting as a teacher reaches it: a preset, and then at most one control changed.
struct OptionSetting
{
    TopicPreset preset = TopicPreset::Default;
    QString control; // the object name; empty for the preset alone
    int kind = 0;
    int value = 0; // the checked state, or the entry's index
};

QString describe(const OptionSetting& s)
{
    if (s.control.isEmpty())
        return presetName(s.preset) + QStringLiteral(" preset");
    if (s.kind == ZvWidget::RadioButton)
        return s.control + QStringLiteral(" chosen");
    if (s.kind == ZvWidget::ComboBox || s.kind == ZvWidget::ListWidget)
        return s.control + QStringLiteral(" entry %1").arg(s.value);
    return s.control + (s.value ? QStringLiteral(" checked") : QStringLiteral(" unchecked"));
}

// The settings the dialog offers one click away from its defaults: the presets, then each
// other value of each choice, check box and list. The question type is the sweep's own
// dimension, so its two buttons are left out.
QList<OptionSetting> offeredSettings(MQueryOptionsDialog& dialog)
{
    QList<OptionSetting> settings;
    for (TopicPreset preset : kTopicPresets)
        settings.append({ preset, QString(), 0, 0 });
    ZvForm& form = dialog.form();
    for (ZvWidget* node : form.findAllOfKind(ZvWidget::CheckBox))
        settings.append({ TopicPreset::Default, node->objectName(), ZvWidget::CheckBox, node->isChecked() ? 0 : 1 });
    for (ZvWidget* node : form.findAllOfKind(ZvWidget::RadioButton)) {
        const QString& name = node->objectName();
        if (!node->isChecked() && name != QLatin1String("freeResponse") && name != QLatin1String("multipleChoice"))
            settings.append({ TopicPreset::Default, name, ZvWidget::RadioButton, 1 });
    }
    for (int kind : { int(ZvWidget::ComboBox), int(ZvWidget::ListWidget) }) {
        for (ZvWidget* node : form.findAllOfKind(kind)) {
            for (int i = 0; i < node->items().size(); ++i) {
                if (i != node->currentIndex())
                    settings.append({ TopicPreset::Default, node->objectName(), kind, i });
            }
        }
    }
    return settings;
}

// A new set of the topic with the setting, taken from its dialog as the dialog's OK takes it.
std::unique_ptr<MGenerator> setWith(const char* className, const OptionSetting& s, bool multipleChoice)
{
    std::unique_ptr<MGenerator> set = makeTopicSet(className);
    applyPreset(*set, s.preset, multipleChoice);
    auto* dialog = dynamic_cast<MQueryOptionsDialog*>(set->optionsDialog());
    if (s.control.isEmpty() || !dialog)
        return set;
    ZvWidget* node = dialog->form().root().find(s.control);
    if (!node)
        return nullptr;
    if (s.kind == ZvWidget::ComboBox || s.kind == ZvWidget::ListWidget)
        node->setCurrentIndex(s.value);
    else
        node->setChecked(s.value != 0);
    dialog->updateData(true);
    set->optionsFromDialog();
    set->setAnswerFormat(multipleChoice ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
    if (auto* standard = dynamic_cast<MStandardGenerator*>(set.get()))
        standard->setAnswerType(multipleChoice ? 1 : 0);
    return set;
}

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

struct OptionSweepTally
{
    int settings = 0;
    int sets = 0;
    int empty = 0;
};

constexpr int kTopicsPerWalk = 4;
constexpr int kWalks = static_cast<int>((std::size(kOfferedTopics) + kTopicsPerWalk - 1) / kTopicsPerWalk);

class OptionValueSweep : public TopicTest, public testing::WithParamInterface<int>
{
protected:
    // Every distinct setting of the topic in the forms asked for.
    void sweepTopic(const char* className, bool deep, OptionSweepTally& tally)
    {
        std::unique_ptr<MGenerator> probe = makeTopicSet(className);
        ASSERT_NE(probe, nullptr) << className;
        auto* dialog = dynamic_cast<MQueryOptionsDialog*>(probe->optionsDialog());
        QList<OptionSetting> settings = dialog ? offeredSettings(*dialog) : QList<OptionSetting> { OptionSetting {} };
        probe.reset();

        const int questions = sampleRuns(2, 4);
        QList<QByteArray> seen;
        for (int i = 0; i < settings.size(); ++i) {
            const OptionSetting& s = settings.at(i);
            for (bool multipleChoice : { false, true }) {
                // The test command takes one form per setting, in turn.
                if (!deep && int(multipleChoice) != i % 2)
                    continue;
                std::unique_ptr<MGenerator> set = setWith(className, s, multipleChoice);
                ASSERT_NE(set, nullptr) << className << ": no control " << s.control.toStdString();
                const QByteArray settingsBytes = set->settingsSnapshot();
                if (seen.contains(settingsBytes))
                    continue;
                seen << settingsBytes;
                ++tally.settings;
                fillTopicSet(*set, questions);
                if (set->questionCount() == 0) {
                    ++tally.empty;
                    continue;
                }
                ++tally.sets;
                const QString fault = roundTripFault(std::move(set));
                EXPECT_TRUE(fault.isEmpty()) << className << ", " << describe(s).toStdString() << ", "
                                             << (multipleChoice ? "multiple choice" : "free response") << ": "
                                             << fault.toStdString();
            }
        }
    }
};

TEST_P(OptionValueSweep, EachOptionValueSavesOpensAndUndoesTheSame)
{
    const bool deep = sampleRuns(0, 1) != 0;
    zvSrand(118u + unsigned(GetParam()));
    OptionSweepTally tally;
    const int first = GetParam() * kTopicsPerWalk;
    for (int t = first; t < first + kTopicsPerWalk && t < static_cast<int>(std::size(kOfferedTopics)); ++t)
        sweepTopic(kOfferedTopics[t], deep, tally);
    if (deep)
        std::cout << "walk " << GetParam() + 1 << ": " << tally.settings << " settings, " << tally.sets
                  << " sets stored and read back, " << tally.empty << " made no question\n";
}

INSTANTIATE_TEST_SUITE_P(Walks, OptionValueSweep, testing::Range(0, kWalks));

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

class FigureLegibilitySweep : public TopicTest, public testing::WithParamInterface<int>
{};

TEST_P(FigureLegibilitySweep, EveryTextOfEveryFigureReadsAtEachOptionValue)
{
    const char* className = kOfferedTopics[GetParam()];
    const bool deep = sampleRuns(0, 1) != 0;
    zvSrand(127u + unsigned(GetParam()));
    std::unique_ptr<MGenerator> probe = makeTopicSet(className);
    ASSERT_NE(probe, nullptr) << className;
    auto* dialog = dynamic_cast<MQueryOptionsDialog*>(probe->optionsDialog());
    const QList<OptionSetting> settings = dialog ? offeredSettings(*dialog) : QList<OptionSetting> { OptionSetting {} };
    probe.reset();

    const int questions = sampleRuns(2, 8);
    QStringList found;
    int figures = 0;
    for (int i = 0; i < settings.size(); ++i) {
        const OptionSetting& s = settings.at(i);
        for (bool multipleChoice : { false, true }) {
            if (!deep && int(multipleChoice) != i % 2)
                continue;
            std::unique_ptr<MGenerator> set = setWith(className, s, multipleChoice);
            ASSERT_NE(set, nullptr) << className << ": no control " << s.control.toStdString();
            fillTopicSet(*set, questions);
            for (int k = 0; k < set->questionCount(); ++k) {
                auto* q = dynamic_cast<MExpQuestion*>(set->questionAt(k));
                if (!q)
                    continue;
                std::vector<std::unique_ptr<MShape>> made;
                for (const MShape* figure : drawnFigures(*q, made)) {
                    ++figures;
                    for (const QString& fault : figurelegibility::faults(*figure))
                        found << describe(s) + QStringLiteral(", question %1: ").arg(k + 1) + fault;
                }
            }
        }
    }
    const QString summary = QStringLiteral("%1: %2 faults in %3 figures").arg(QLatin1String(className)).arg(found.size()).arg(figures);
    const QString first = found.mid(0, 8).join(QStringLiteral("\n"));
    EXPECT_TRUE(found.isEmpty()) << summary.toStdString() << "\n" << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Topics, FigureLegibilitySweep, testing::Range(0, static_cast<int>(std::size(kOfferedTopics))),
    [](const testing::TestParamInfo<int>& info) { return std::string(kOfferedTopics[info.param]); });

} // namespace

} // namespace option_value_sweep_test
