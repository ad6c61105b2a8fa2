#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/ratios/MRatiosOptions.h"

#include <QtCore/QSet>

class MShape;

// Ratios of two kinds of item: a scenario told in words, shown as two rows of pictures or as
// a tape diagram gives the counts a and b (1 to 10 each); the question completes a statement
// of the ratio with one or two numbers blanked, names the ratio in one or all three
// notations, or asks for its tape diagram. Wrong choices are the ratio reversed and other
// ratios in the same form, never of the same value as one already used in the question.
class MRatiosGenerator : public MTopicGenerator<MRatiosOptions>
{
    ZV_DECLARE_SERIAL(MRatiosGenerator)

public:
    static constexpr qint32 kKindCode = 701;
    // The pairs of pictured items that pickPictureItems chooses from.
    static constexpr int kPicturePairCount = 30;

    MRatiosGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MRatiosOptions* dialog() { return options(); }

    // One pictured item: its words for one, for several and for a hidden count ("cat(s)"),
    // and its built-in picture id.
    struct PictureItem
    {
        const char* singular;
        const char* plural;
        const char* anyCount;
        int pictureId;
    };
    // Pair index's item A (0) or item B (1), as the table holds it.
    static const PictureItem& picturePairItem(int pairIndex, int which);

private:
    // A ratio of terms to largest whose value no earlier draw of this question had; false
    // when the draw cap ran out (only possible once nearly every value is used).
    bool pickRatio(int& a, int& b, int largest = 10);
    // A picture pair (items swapped half the time); returns the pair index.
    int pickPictureItems(CString& aSingular, CString& aPlural, CString& aAnyCount, int& aPicture,
        CString& bSingular, CString& bPlural, CString& bAnyCount, int& bPicture);
    void buildRatioQuestion();
    // The answer of the question form set in the dialog for the ratio a : b.
    void makeAnswerList(MMathList& list, int a, int b) const;
    // The tape of rowA and rowB with countA and countB boxes, as question or answer.
    static MShape* makeRatioTape(const CString& rowA, const CString& rowB, int countA, int countB);
    // Two rows of pictures, countFirst of the first above countSecond of the second.
    // The nouns agree with their counts ("1 parrot", "3 ducks").
    static MShape* makePictureRows(int firstPicture, int countFirst, const CString& firstNoun, int secondPicture,
        int countSecond, const CString& secondNoun);

    // The last built question, for its wrong answers; never stored.
    qint32 whichBlank = 0; // 1 first term hidden, 2 second, 0 both or no fill-in statement
    // Values used so far in the question, each as its lowest terms.
    QSet<QPair<int, int>> usedRatios;
    CString itemAPlural;
    CString itemBPlural;
};
