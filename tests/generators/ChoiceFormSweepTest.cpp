#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include "core/util/RandomHelpers.h"
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <iterator>

using namespace zvtest;

namespace {

// Sets made per topic and preset, and questions per set: a few in the test command, a
// teacher's whole sets in the deep sweep.
int setsPerPreset() { return sampleRuns(1, 8); }
int questionsPerSet() { return sampleRuns(4, 15); }

QString describe(MExpQuestion& q)
{
    QStringList lines { QStringLiteral("  question: ") + q.getQuestion().toDescriptionText().ToQString() };
    for (int i = 0; i < q.choiceCount(); ++i) {
        lines << QStringLiteral("  %1%2").arg(i == q.answerIndex() ? QStringLiteral("*") : QStringLiteral(" "),
                     q.choice(i).toDescriptionText().ToQString().replace(QLatin1Char('\n'), QLatin1String(" | ")));
    }
    return lines.join(QLatin1Char('\n'));
}

class ChoiceFormSweep : public TopicTest, public testing::WithParamInterface<int>
{
};

// Every offered topic in every preset, multiple choice: no choice stands out from the others
// by the form of its numbers or the agreement of its unit, no wrong choice reaches the right
// value, and no text puts a space before a stop or a comma.
TEST_P(ChoiceFormSweep, NoChoiceStandsOutAndNoTextHasAStraySpace)
{
    const char* name = kOfferedTopics[GetParam()];
    int sets = 0;
    int questions = 0;
    int failures = 0;
    QMap<QString, int> found;
    for (TopicPreset preset : kTopicPresets) {
        for (int s = 0; s < setsPerPreset(); ++s) {
            zvSrand(1040 + 97 * GetParam() + 13 * static_cast<int>(preset) + s);
            std::unique_ptr<MGenerator> set = makeTopicSet(name);
            ASSERT_NE(set, nullptr) << name;
            applyPreset(*set, preset, true);
            fillTopicSet(*set, questionsPerSet());
            ++sets;
            const QString stray = strayPunctuationSpace(set->directions().ToQString());
            EXPECT_TRUE(stray.isEmpty()) << name << ", directions: " << stray.toStdString();
            for (int i = 0; i < set->questionCount(); ++i) {
                MExpQuestion& q = *set->questionAt(i);
                ++questions;
                const QStringList faults = choiceFaults(q);
                for (const QString& fault : faults)
                    ++found[fault.section(QLatin1Char(':'), 0, 0)];
                if (!faults.isEmpty() && ++failures <= 6) {
                    ADD_FAILURE() << name << ", " << presetName(preset).toStdString() << ", set " << s << ": "
                                  << faults.join(QLatin1String("; ")).toStdString() << "\n"
                                  << describe(q).toStdString();
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << name;
    if (sampleRuns(0, 1)) {
        QStringList counts;
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            counts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        qInfo("sweep %s: %d sets, %d questions, %d failing (%s)", name, sets, questions, failures,
            qPrintable(counts.join(QLatin1String(", "))));
    }
}

INSTANTIATE_TEST_SUITE_P(Topics, ChoiceFormSweep, testing::Range(0, static_cast<int>(std::size(kOfferedTopics))));

} // namespace
