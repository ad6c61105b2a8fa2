#pragma once

#include "generators/factors-and-expressions/MFactoringSixthOptions.h"
#include "generators/frame/MTopicGenerator.h"

class CString;
class MMathObject;

// Questions on one whole number: list all its factors, write its prime factorization with
// every prime repeated, or write it as a product of prime powers.
class MFactoringSixthGenerator : public MTopicGenerator<MFactoringSixthOptions>
{
    ZV_DECLARE_SERIAL(MFactoringSixthGenerator)

public:
    static constexpr qint32 kKindCode = 729;

    MFactoringSixthGenerator();

    // The largest number a question asks about, for the set's size of numbers.
    int largestNumber() const { return factoringLargestNumber(fields.numberSize); }

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MFactoringSixthOptions* dialog() { return options(); }

    // The number of the last question built; never stored.
    int number() const { return m_number; }

private:
    // Draws the question's number and writes its answer; false when no number of the range
    // suits the settings within the draw cap.
    bool buildNumber(MMathObject& answer);
    // One wrong choice: for a factor list a list with a factor left out or a non-factor let
    // in; for a factorization the factorization of a number near p, which walks on from the
    // previous call's number (p in and out).
    MMathObject makeFactoringWrongAnswer(int& p);

    // Of the last build, for its wrong choices; never stored.
    int m_number = 0;
    int m_walk = 0;
};

// The factors of m (its absolute value) in increasing order with one number between 2 and
// m - 1 that is not a factor slipped into its place: "1, 2, 3, 4, 5, 6, 12" for 12. "0" when
// m is below 3 and no such number exists.
CString divisorsTextWithIntruder(int m);
