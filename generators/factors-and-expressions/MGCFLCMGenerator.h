#pragma once

#include "document/MOptionTable.h"
#include "document/MStandardGenerator.h"
#include "generators/factors-and-expressions/MGCFLCMOptions.h"
#include <QtCore/QList>
#include <array>

class MExpression;

// What the greatest-common-factor and least-common-multiple topics share. Unlike the topics
// on the rebuild loop, each question is made in one pass of makeQuestion: two or three
// different whole numbers that share a drawn common factor, the answer, the topic's related
// values as the first wrong choices, then wrong choices made from the answer. The record
// keeps the older layout: the schema, the table's fields, then the question type.
class MGCFLCMGenerator : public MStandardGenerator
{
public:
    static constexpr qint32 kSchema = 1;
    // Caps of the draw-again loops. Every setting the dialog allows ends within a few draws;
    // the caps keep a fault from spinning, and makeQuestion then gives up with null.
    static constexpr int kDrawCap = 1000;

    void Serialize(CArchive& ar) override;
    void optionsToDialog() override;
    void optionsFromDialog() override;
    // One complete question owned by the caller; null when a draw ran out of its cap.
    MExpQuestion* makeQuestion() override;

    // The largest number a question may show for a slider position; 13 for a position the
    // slider does not have.
    static int largestNumber(qint32 numberSize);
    int largestNumber() const { return largestNumber(fields.numberSize); }
    // A whole number from 2 to floor(largest number / divisor), each equally likely.
    int drawMultiplier(int divisor) const;
    // One wrong choice for the whole-number answer: a proper divisor of it (composite answers
    // only), a smaller number from 2 up, or 2 to 5 times the answer.
    static int makeFactorWrongAnswer(int answer);

    qint32 kindCode() const { return m_kindCode; }
    const MOptionTable<GCFLCMFields>& table() const { return m_table; }

    // The settings the build reads.
    GCFLCMFields fields;

protected:
    // The texts every question of the topic sets.
    struct Texts
    {
        const char* prefix;
        const char* directions;
        const char* description;
    };
    // One question's numbers in drawing order, its answer and related values (offered in
    // this order before other wrong choices) and the six signature ints.
    struct FactorQuestion
    {
        QList<int> numbers;
        int answer = 0;
        QList<int> related;
        std::array<qint32, 6> signature {};
    };

    MGCFLCMGenerator(const MOptionTable<GCFLCMFields>& table, qint32 kindCode, Texts texts);

    // 2 for two numbers, 3 for three.
    int numberCount() const { return fields.complexity == 0 ? 2 : 3; }
    // Draws numberCount() different multiples c × k (k from drawMultiplier(c)) into the
    // question, with their signature ints; false when no different ones came within the cap.
    bool drawNumberSet(int commonFactor, FactorQuestion& question) const;
    // The topic's step: the common factor, the numbers, the answer and related values.
    // False when a draw ran out of its cap.
    virtual bool buildNumbers(FactorQuestion& question) = 0;

    MGCFLCMOptions* gcfLcmDialog() const;

private:
    const MOptionTable<GCFLCMFields>& m_table;
    qint32 m_kindCode;
    Texts m_texts;
};
