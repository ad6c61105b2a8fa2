// The texts behind every question of every offered topic, in each preset, in free response and
// in multiple choice, read by the text-form checks (what they judge is said beside them). The
// test command makes a few questions of each; ZV_DEEP_SWEEP=1 makes thirty and prints how many
// texts of each kind were at fault.
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/texts/TextFormChecks.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace text_forms_sweep_test {

using namespace zvtest;

namespace {

class TextFormsSweep : public TopicTest, public testing::WithParamInterface<int>
{
protected:
    TextFormChecks checks;

    void sweepTopic(const char* className, int perForm)
    {
        QList<QByteArray> seenSettings;
        for (TopicPreset preset : kTopicPresets) {
            for (bool multipleChoice : { false, true }) {
                std::unique_ptr<MGenerator> set = makeTopicSet(className);
                ASSERT_TRUE(set) << className;
                if (preset != TopicPreset::Default && !set->optionsDialog())
                    continue;
                applyPreset(*set, preset, multipleChoice);
                const QByteArray settings = set->settingsSnapshot();
                if (seenSettings.contains(settings))
                    continue;
                seenSettings << settings;
                fillTopicSet(*set, perForm);
                const QString where = QStringLiteral("%1, %2, %3")
                                          .arg(QLatin1String(className), presetName(preset),
                                              multipleChoice ? QStringLiteral("multiple choice")
                                                             : QStringLiteral("free response"));
                for (int i = 0; i < set->questionCount(); ++i)
                    checks.checkQuestion(*set->questionAt(i), where);
            }
        }
    }
};

constexpr int kTopicsPerWalk = 8;
constexpr int kWalks = static_cast<int>((std::size(kOfferedTopics) + kTopicsPerWalk - 1) / kTopicsPerWalk);

TEST_P(TextFormsSweep, LatexTakenSpokenTextsPlainHiddenAnswersUnsaidNumbersAsStated)
{
    const int perForm = sampleRuns(2, 30);
    zvSrand(119u + unsigned(GetParam()));
    const int first = GetParam() * kTopicsPerWalk;
    for (int t = first; t < first + kTopicsPerWalk && t < static_cast<int>(std::size(kOfferedTopics)); ++t)
        sweepTopic(kOfferedTopics[t], perForm);
    if (sampleRuns(0, 1))
        std::cout << "walk " << GetParam() + 1 << ": " << checks.counts() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Walks, TextFormsSweep, testing::Range(0, kWalks));

} // namespace

} // namespace text_forms_sweep_test
