#pragma once

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QList>
#include <QtCore/QSet>
#include <functional>
#include <memory>
#include <random>
#include <gtest/gtest.h>

namespace zvtest {

// A fixed-seed sample of the settings a topic's dialog allows: random values over each
// field's range, passed through the topic's own rules, with the defaults first.
template <class Table> auto sampleSettings(const Table& table, int count, unsigned seed)
{
    using Fields = decltype(table.defaults());
    std::mt19937 engine(seed);
    QList<Fields> combos { table.defaults() };
    while (combos.size() < count) {
        Fields f = table.defaults();
        for (const auto& field : table.fields())
            f.*field.member = std::uniform_int_distribution<int>(field.minimum, field.maximum)(engine);
        table.clamp(f);
        combos << f;
    }
    return combos;
}

// Questions each sampled setting of a topic's sweep makes, the same for every topic. The test
// command keeps to a few so that 93 topics fit its time; ZV_DEEP_SWEEP=1 asks for the deep
// sweep, which a topic's change is run through before it lands.
constexpr int kSweepQuestionsPerSetting = 10;
constexpr int kDeepSweepQuestionsPerSetting = 2000;

inline int sweepQuestionsPerSetting()
{
    return sampleRuns(kSweepQuestionsPerSetting, kDeepSweepQuestionsPerSetting);
}

// Makes sweepQuestionsPerSetting() questions for each setting (multiple choice every other
// setting) and hands each to the check, which returns its failure text (empty when right).
// Stops at the first few failures so that one fault does not flood the log. A sweep split
// into parts gives each part the place of its first setting in the whole list (first), so
// that each setting keeps its answer form.
template <class Generator, class Fields>
void sweepQuestions(Generator& set, const QList<Fields>& combos, unsigned seed,
    const std::function<QString(const Fields&, MExpQuestion&)>& check, int first = 0)
{
    zvSrand(seed);
    const int each = sweepQuestionsPerSetting();
    int failures = 0;
    for (int c = 0; c < combos.size(); ++c) {
        set.fields = combos.at(c);
        set.setAnswerType((first + c) % 2);
        for (int i = 0; i < each && failures < 5; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr) << "settings " << first + c;
            const QString failure = check(set.fields, *q);
            if (!failure.isEmpty()) {
                ++failures;
                ADD_FAILURE() << "settings " << first + c << ", question " << i << ": " << failure.toStdString() << "\n"
                              << q->getQuestion().toInputText().ToQString().toStdString() << " -> "
                              << q->choice(q->answerIndex()).toInputText().ToQString().toStdString();
            }
        }
    }
}

// Every choice other than the answer: present in the first count places and different
// from every other (as lists).
inline QString choicesDistinct(MExpQuestion& q, int count)
{
    for (int i = 0; i < count; ++i) {
        if (q.choice(i).isEmpty())
            return QStringLiteral("choice %1 is empty").arg(i);
        for (int j = 0; j < i; ++j) {
            if (q.choice(i) == q.choice(j))
                return QStringLiteral("choices %1 and %2 are equal").arg(j).arg(i);
        }
    }
    return {};
}

} // namespace zvtest
