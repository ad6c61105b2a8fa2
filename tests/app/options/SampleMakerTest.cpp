#include "app/options/MSampleMaker.h"
#include "document/MExpQuestion.h"
#include "core/util/RandomHelpers.h"
#include "tests/app/options/TallyTopic.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using zvtest::TallyGenerator;

namespace {

// True once a build of the tally topic is under way on some thread, within the time.
bool waitForBuildUnderWay(int ms)
{
    QDeadlineTimer deadline(ms);
    while (TallyGenerator::buildsRunning.load() == 0) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

// A question being made reads its set's document, which the caller may change as soon as it
// lets go of the run: every way of letting go returns only once that question has ended, and
// no sample of the abandoned run arrives afterwards.
TEST(SampleMaker, LettingGoWaitsForTheQuestionBeingMade)
{
    const std::pair<const char*, std::function<void(std::unique_ptr<MSampleMaker>&)>> ways[] = {
        { "cancel", [](std::unique_ptr<MSampleMaker>& maker) { maker->cancel(); } },
        { "start again", [](std::unique_ptr<MSampleMaker>& maker) { maker->start(nullptr, 0); } },
        { "destroy", [](std::unique_ptr<MSampleMaker>& maker) { maker.reset(); } },
    };
    for (const auto& [name, letGo] : ways) {
        SCOPED_TRACE(name);
        zvtest::TallySwitches switches;
        TallyGenerator::buildDelayMs = 200;
        auto maker = std::make_unique<MSampleMaker>();
        int samples = 0;
        QObject::connect(maker.get(), &MSampleMaker::sampleMade, [&samples](int, MExpQuestion* question) {
            delete question;
            ++samples;
        });
        maker->start(std::make_unique<TallyGenerator>(), 3);
        ASSERT_TRUE(waitForBuildUnderWay(10000));
        letGo(maker);
        EXPECT_EQ(TallyGenerator::buildsRunning.load(), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(samples, 0);
        if (maker)
            maker->cancel();
    }
}

// The texts of the samples one run makes of the tally topic with sums of LOW to HIGH.
QStringList samplesOf(int low, int high, int count)
{
    MSampleMaker maker;
    QStringList texts;
    QObject::connect(&maker, &MSampleMaker::sampleMade, [&texts](int, MExpQuestion* question) {
        texts << question->getQuestion().toInputText().ToQString();
        delete question;
    });
    QSignalSpy finished(&maker, &MSampleMaker::finished);
    auto set = std::make_unique<TallyGenerator>();
    set->fields.low = low;
    set->fields.high = high;
    maker.start(std::move(set), count);
    EXPECT_TRUE(finished.wait(20000));
    return texts;
}

// A teacher judges the options by samples that differ, as a set's questions do; where the
// options allow fewer questions than samples, the preview still shows as many.
TEST(SampleMaker, SamplesDifferWhereTheOptionsAllow)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        zvSrand(seed);
        const QStringList texts = samplesOf(1, 3, 3);
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(QStringList(texts).removeDuplicates(), 0) << texts.join(QLatin1String(" | ")).toStdString();
    }
    const QStringList one = samplesOf(1, 1, 3);
    EXPECT_EQ(one, QStringList(3, one.value(0)));
}

} // namespace
