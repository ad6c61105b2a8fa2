/*
 * Turns the settings into one complete question on two or three numbers. makeQuestion asks the
 * topic's buildNumbers for the numbers, answer, related values and signature, then lays out the
 * numbers and fills the answer choices, giving up with null when a capped draw fails. The settings
 * are exchanged with an options dialog when one exists and are saved in a fixed order.
 */
#include "generators/factors-and-expressions/MGCFLCMGenerator.h"

#include "core/model/ArchiveChecks.h"
#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

// The table is kept by reference and the texts as plain pointers, so both must outlive the
// generator.
MGCFLCMGenerator::MGCFLCMGenerator(const MOptionTable<GCFLCMFields>& table, qint32 kindCode, Texts texts)
    : fields(table.defaults()), m_table(table), m_kindCode(kindCode), m_texts(texts)
{
    // The first question made replaces both.
    setGeneratedDirections(CString("DIRECTIONS NOT SET"));
    setDescription(CString("DESCRIPTION NOT SET"));
}

void MGCFLCMGenerator::Serialize(CArchive& ar)
{
    MGenerator::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kSchema;
        m_table.store(ar, fields);
        ar << m_multipleChoice;
        return;
    }
    // Reads back in the order written above: schema, table fields, question type. Any non-zero
    // type becomes 1, and an existing dialog then receives the loaded values.
    readSchema(ar, kSchema);
    m_table.load(ar, fields);
    requireArchiveBytes(ar, 4);
    qint32 questionType = 0;
    ar >> questionType;
    m_multipleChoice = questionType != 0 ? 1 : 0;
    optionsToDialog();
}

MGCFLCMOptions* MGCFLCMGenerator::gcfLcmDialog() const
{
    return static_cast<MGCFLCMOptions*>(existingOptionsDialog());
}

void MGCFLCMGenerator::optionsToDialog()
{
    answerTypeToDialog();
    if (MGCFLCMOptions* d = gcfLcmDialog())
        d->fields = fields;
}

void MGCFLCMGenerator::optionsFromDialog()
{
    answerTypeFromDialog();
    if (MGCFLCMOptions* d = gcfLcmDialog()) {
        fields = d->fields;
        // Brings the copied values back within the table's limits before a build reads them.
        m_table.clamp(fields);
    }
}

int MGCFLCMGenerator::largestNumber(qint32 numberSize)
{
    static constexpr std::array<int, 8> largest { 20, 30, 40, 50, 60, 80, 100, 200 };
    return numberSize >= 0 && numberSize < 8 ? largest[numberSize] : 13;
}

int MGCFLCMGenerator::drawMultiplier(int divisor) const
{
    // With a largest number of 50 and divisor 6 the draw is 2 to 8. The outer max keeps the range
    // valid when the quotient falls below 2: divisor 30 still gives 2.
    return randomInt(2, std::max(2, largestNumber() / std::max(1, divisor)));
}

int MGCFLCMGenerator::makeFactorWrongAnswer(int answer)
{
    // A prime has no proper divisor, so it skips kinds 0 and 1; for a composite those make up half
    // the draws. An answer of 12 can give 4 as a divisor, 7 as a smaller number or 36 as a
    // multiple.
    const int kind = isPrime(answer) ? randomInt(2, 3) : randomInt(0, 3);
    if (kind <= 1) {
        // A composite answer always has a proper divisor; the cap only guards the draw.
        for (int draw = 0; draw < kDrawCap; ++draw) {
            const int e = randomDivisor(answer, false);
            if (e != 1 && e != answer)
                return e;
        }
    } else if (kind == 2) {
        return randomInt(2, answer - 1);
    }
    return answer * randomInt(2, 5);
}

bool MGCFLCMGenerator::drawNumberSet(int commonFactor, FactorQuestion& question) const
{
    const int n = numberCount();
    QList<int> multipliers;
    bool different = false;
    for (int draw = 0; draw < kDrawCap && !different; ++draw) {
        multipliers.clear();
        for (int i = 0; i < n; ++i)
            multipliers << drawMultiplier(commonFactor);
        // Index 2 exists only for three numbers, so n == 2 must be tested first.
        different = multipliers.at(0) != multipliers.at(1)
            && (n == 2 || (multipliers.at(1) != multipliers.at(2) && multipliers.at(0) != multipliers.at(2)));
    }
    // Fails when the factor leaves too few multipliers: with a largest number of 20, factor 6
    // allows only 2 and 3, not enough for three numbers.
    if (!different)
        return false;

    question.numbers.clear();
    for (int k : multipliers)
        question.numbers << commonFactor * k;
    // Sorted into the signature, so that the same numbers in another order are a repeat.
    QList<int> sorted = question.numbers;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    // Numbers 12 and 18 give 200, 18, 0, 12, 0, 0 in either order; a three-number question starts
    // with 300.
    question.signature = { 100 * (fields.complexity + 2), sorted.at(0), 0, sorted.at(1), 0, n == 3 ? sorted.at(2) : 0 };
    return true;
}

MExpQuestion* MGCFLCMGenerator::makeQuestion()
{
    FactorQuestion built;
    if (!buildNumbers(built))
        return nullptr;

    auto q = std::make_unique<MExpQuestion>();
    q->setAnswerFormat(answerType() != 0 ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
    q->setChoicesShown(theGlobalObject.preferences.NumChoices.load());
    q->setAnswersRevealed(answersRevealed());
    const auto& s = built.signature;
    q->setSignature(m_kindCode, s[0], s[1], s[2], s[3], s[4], s[5]);
    q->setLeadText(CString(m_texts.prefix), false);
    setGeneratedDirections(CString(m_texts.directions));
    setDescription(CString(m_texts.description));

    MMathList numbers;
    for (int i = 0; i < built.numbers.size(); ++i) {
        if (i > 0)
            numbers.append(MMathObject(", "));
        numbers.append(MMathObject(MExpression(built.numbers.at(i))));
    }
    q->setQuestion(numbers);

    // The choices are filled in both formats, so a free-response set can become multiple
    // choice later. A related value equal to an earlier choice is refused and the next one
    // takes its place.
    q->setChoiceObject(0, MMathObject(MExpression(built.answer)), true);
    int place = 1;
    for (int value : built.related) {
        if (place < MExpQuestion::kChoicePlaces && q->setChoiceObject(place, MMathObject(MExpression(value)), false))
            ++place;
    }
    for (; place < MExpQuestion::kChoicePlaces; ++place) {
        bool placed = false;
        for (int attempt = 0; attempt < kDrawCap && !placed; ++attempt)
            placed = q->setChoiceObject(place, MMathObject(MExpression(makeFactorWrongAnswer(built.answer))), false);
        // Returning here frees the unfinished question, as q still owns it.
        if (!placed)
            return nullptr;
    }
    q->shuffleChoices(true);
    return q.release();
}
