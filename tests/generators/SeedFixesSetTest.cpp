// A seed fixes a set: a topic's set made twice from one seed, with sets of other topics
// (and of the same topic from another seed) made on the thread between, is the same set,
// as stored and as read. This is how a reported set is made again.
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

using namespace zvtest;

namespace {

constexpr int kQuestions = 5;

struct MadeSet
{
    QByteArray record;
    QStringList questions; // as read, for the failure message
};

MadeSet makeSet(const CString& name, unsigned seed, TopicPreset preset, bool multipleChoice)
{
    const QByteArray className = name.ToQString().toLatin1();
    std::unique_ptr<MGenerator> set = makeTopicSet(className.constData());
    if (!set) {
        ADD_FAILURE() << "no set of " << className.constData();
        return {};
    }
    applyPreset(*set, preset, multipleChoice);
    zvSrand(seed);
    fillTopicSet(*set, kQuestions);
    MadeSet made { storeSet(*set), {} };
    for (int i = 0; i < set->questionCount(); ++i) {
        MExpQuestion& q = *set->questionAt(i);
        QStringList parts { q.getQuestion().toInputText().ToQString() };
        for (int c = 0; c < q.choiceCount(); ++c)
            parts << q.choice(c).toInputText().ToQString();
        made.questions << parts.join(QLatin1String(" | "));
    }
    return made;
}

class SeedFixesSet : public TopicTest, public testing::WithParamInterface<int>
{
};

TEST_P(SeedFixesSet, SameSetTwiceFromOneSeedWithOtherTopicsBetween)
{
    const QList<CString>& topics = catalogueTopics();
    const int k = GetParam();
    const CString& name = topics.at(k);
    SCOPED_TRACE(name.ToQString().toStdString());
    // Free response and multiple choice by turns, so that both answer forms are walked.
    const bool multipleChoice = k % 2 == 0;
    const TopicPreset preset = kTopicPresets[k % std::size(kTopicPresets)];
    const unsigned seed = 5003u + 31u * static_cast<unsigned>(k);

    const MadeSet first = makeSet(name, seed, preset, multipleChoice);
    makeSet(name, seed + 1, preset, !multipleChoice);
    for (int other = 1; other <= 3; ++other)
        makeSet(topics.at((k + 7 * other) % topics.size()), seed + 17 * other, TopicPreset::Default, other % 2 == 0);
    const MadeSet second = makeSet(name, seed, preset, multipleChoice);

    ASSERT_FALSE(first.questions.isEmpty());
    EXPECT_EQ(first.questions.join(QLatin1Char('\n')).toStdString(), second.questions.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(first.record == second.record) << "the stored sets differ";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SeedFixesSet, testing::Range(0, static_cast<int>(catalogueTopics().size())));

} // namespace
