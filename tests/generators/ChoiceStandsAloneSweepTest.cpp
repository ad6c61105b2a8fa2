// Every multiple-choice topic of the catalogue in every preset: no choice is the only one
// built from the question's numbers, and no wrong choice takes a form the right one never
// takes (a root or a fractional power, the one fraction or decimal among whole numbers).
// Among the choices a page shows, no wrong choice lies past what the question allows, and
// the key is neither the commonest text, the only choice made of the question's numbers,
// nor alone in its number form or shape.
// ZV_DEEP_SWEEP=1 makes a teacher's whole sets from several seeds and prints what it found.
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <memory>

using namespace zvtest;

namespace {

QString described(MExpQuestion& q)
{
    QStringList lines { QStringLiteral("  question: ") + q.getQuestion().toDescriptionText().ToQString() };
    const QStringList choices = choiceTexts(q);
    for (int i = 0; i < choices.size(); ++i) {
        lines << QStringLiteral("  %1%2").arg(i == q.answerIndex() ? QStringLiteral("*") : QStringLiteral(" "),
                     QString(choices[i]).replace(QLatin1Char('\n'), QLatin1String(" | ")));
    }
    return lines.join(QLatin1Char('\n'));
}

class ChoiceStandsAloneSweep : public TopicTest, public testing::WithParamInterface<int>
{
};

TEST_P(ChoiceStandsAloneSweep, NoChoiceAloneInItsUseOfTheNumbersOrInItsForm)
{
    const QByteArray name = catalogueTopics().at(GetParam()).ToQString().toLatin1();
    const int sets = sampleRuns(1, 4);
    const int questions = sampleRuns(6, 15);
    // A choice a draw makes now and then shows at one seed and not at the next: the deep
    // sweep starts from seeds far apart.
    const QList<int> seeds = sampleRuns(0, 1)
        ? QList<int> { 1301, 2207, 3307, 4051, 5209, 6113, 7411, 8111, 9029, 10007, 12011, 15013 }
        : QList<int> { 2207 };
    int asked = 0;
    int failures = 0;
    QMap<QString, int> found;
    for (int seed : seeds) {
        for (TopicPreset preset : kTopicPresets) {
            for (int s = 0; s < sets; ++s) {
                std::unique_ptr<MGenerator> set = makeTopicSet(name.constData());
                ASSERT_NE(set, nullptr) << name.constData();
                applyPreset(*set, preset, true);
                zvSrand(seed + 89 * GetParam() + 11 * static_cast<int>(preset) + s);
                fillTopicSet(*set, questions);
                for (int i = 0; i < set->questionCount(); ++i) {
                    MExpQuestion& q = *set->questionAt(i);
                    if (q.choiceCount() < 2)
                        continue;
                    ++asked;
                    const QStringList choices = choiceTexts(q);
                    const QString asked = q.getQuestion().toDescriptionText().ToQString();
                    QStringList faults = storyNumberFaults(asked, choices);
                    faults += wrongFormFaults(choices, q.answerIndex());
                    const QStringList shown = shownChoiceTexts(q, false);
                    faults += rangeFaults(asked, shown, q.answerIndex(), drawnQuestionTexts(q));
                    faults += commonestTextFaults(shown, q.answerIndex());
                    faults += keyStoryNumberFaults(asked, shown, q.answerIndex());
                    faults += keyFormFaults(shown, shownChoiceTexts(q, true), q.answerIndex());
                    QSet<QString> classes;
                    for (const QString& fault : faults)
                        classes.insert(fault.section(QLatin1Char(':'), 0, 0));
                    for (const QString& c : classes)
                        ++found[c];
                    if (!faults.isEmpty() && ++failures <= 4) {
                        ADD_FAILURE() << name.constData() << ", seed " << seed << ", "
                                      << presetName(preset).toStdString() << ", set " << s << ": "
                                      << faults.join(QLatin1String("; ")).toStdString() << "\n"
                                      << described(q).toStdString();
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << name.constData() << ": " << failures << " of " << asked << " questions";
    if (sampleRuns(0, 1))
    {
        QStringList counts;
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        qInfo("choices alone %s: %d of %d questions (%s)", name.constData(), failures, asked,
            qPrintable(counts.join(QLatin1String(", "))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ChoiceStandsAloneSweep, testing::Range(0, static_cast<int>(catalogueTopics().size())));

} // namespace
