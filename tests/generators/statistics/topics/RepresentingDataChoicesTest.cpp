#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MStandardGenerator.h"
#include "figures/MShape.h"
#include "generators/statistics/topics/MRepresentingDataBoxPlotsGenerator.h"
#include "generators/statistics/topics/MRepresentingDataDotPlotsGenerator.h"
#include "generators/statistics/topics/MRepresentingDataHistogramsGenerator.h"
#include "graphs/MMathList.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a chart's axis shows, read from its description: the number line's ends, or the
// histogram's bin edges.
QString axisOf(const MShape& chart)
{
    const QString text = chart.descriptionText.ToQString();
    static const QRegularExpression line(QStringLiteral("a number line from -?\\d+ to -?\\d+"));
    if (const auto m = line.match(text); m.hasMatch())
        return m.captured(0);
    static const QRegularExpression bin(QStringLiteral("([-\\d.,]+) to ([-\\d.,]+):"));
    QStringList edges;
    for (auto it = bin.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        edges << m.captured(1) + QLatin1Char('-') + m.captured(2);
    }
    return edges.join(QLatin1Char(' '));
}

// A student compares the charts offered, not their axes: every choice of a drawing question
// stands on the number line or the bins of the right chart, so none stands out by its axis.
TEST(RepresentingDataChoices, EveryChoiceSharesTheAnswersAxis)
{
    const std::pair<const char*, std::function<std::unique_ptr<MStandardGenerator>()>> topics[] = {
        { "box plots", [] { return std::make_unique<MRepresentingDataBoxPlotsGenerator>(); } },
        { "dot plots", [] { return std::make_unique<MRepresentingDataDotPlotsGenerator>(); } },
        { "histograms", [] { return std::make_unique<MRepresentingDataHistogramsGenerator>(); } },
    };
    for (const auto& [name, make] : topics) {
        SCOPED_TRACE(name);
        std::unique_ptr<MStandardGenerator> set = make();
        set->setAnswerType(1);
        zvSrand(31);
        for (int n = 0; n < 12; ++n) {
            std::unique_ptr<MExpQuestion> q(set->makeQuestion());
            ASSERT_NE(q, nullptr);
            const MShape* answer = q->choice(q->answerIndex()).singleShape();
            ASSERT_NE(answer, nullptr);
            const QString axis = axisOf(*answer);
            ASSERT_FALSE(axis.isEmpty()) << answer->descriptionText.ToQString().toStdString();
            for (int i = 0; i < q->choiceCount(); ++i) {
                const MShape* chart = q->choice(i).singleShape();
                ASSERT_NE(chart, nullptr) << "choice " << i;
                EXPECT_EQ(axisOf(*chart).toStdString(), axis.toStdString()) << "question " << n << ", choice " << i;
            }
        }
    }
}

} // namespace
