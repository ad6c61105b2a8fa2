#pragma once

// Independent checks of the decimal-division topics: numbers read from the question's own
// texts as integers scaled by powers of ten, and the long-division layout read back label by
// label from its figures and compared with digits computed here.

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <cstddef>
#include <memory>
#include <vector>

namespace divisioncheck {

using Wide = unsigned __int128;

// A number as written: value = digits / 10^places.
struct Scaled
{
    Wide digits = 0;
    int places = 0;
    int significant = 0; // digits from the first nonzero one to the last one written
};

// Reads a number written plainly: digits with at most one point, one 0 before the point when
// below one, no other leading zero; false for anything else.
bool readPlainNumber(const QString& text, Scaled& out);

// 10^n.
Wide power10(int n);

// The question's one text "a ÷ b " split into its two numbers; false when it is not that.
bool readDivisionQuestion(const MExpQuestion& q, Scaled& dividend, Scaled& divisor);
// The answer's one text.
QString answerText(const MExpQuestion& q);

// The work and answer shapes of a division laid out by strategy (3: none) for the whole-number
// division (quotientDigits × divisorDigits + remainder) ÷ divisorDigits, with `places` decimal
// places in the quotient: every dividend, quotient, partial-quotient, subtrahend and difference
// digit in its column, the brought-down digits, the points, the remainder after an "r", and
// which labels the red answer holds. Empty when right, else what is wrong.
QString checkLongDivision(const MExpQuestion& q, Wide quotientDigits, Wide divisorDigits, int places,
    int strategy, int complexity, bool showRightZeros, bool dashLine, Wide remainder = 0);

// Wrong choices: each differs from the answer and from the others in value, and only in its
// last digit, which is 1 to 9.
QString checkLastDigitSlips(const MExpQuestion& q);

// Draws the questions one under another with their answers shown (the red layouts over the
// work) onto a page-wide picture saved beside the test program; true when saved.
bool saveAnsweredSheet(const QList<MExpQuestion*>& questions, const QString& fileName);

// One question of the topic for each row of its fields, drawn from one fixed seed, saved as
// saveAnsweredSheet saves them; false when a row makes no question or nothing is saved.
template <class Generator, class Fields, std::size_t N>
bool saveOneAnsweredPerRow(const Fields (&rows)[N], const QString& fileName)
{
    zvSrand(17);
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> shown;
    for (const Fields& fields : rows) {
        Generator set;
        set.fields = fields;
        owned.emplace_back(set.makeQuestion());
        if (!owned.back())
            return false;
        shown << owned.back().get();
    }
    return saveAnsweredSheet(shown, fileName);
}

} // namespace divisioncheck
