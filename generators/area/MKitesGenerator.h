#pragma once

#include "core/model/CString.h"
#include "generators/area/MKitesOptions.h"
#include "generators/frame/MTopicGenerator.h"

#include <QtCore/QString>
#include <memory>

class MKite;

// The area of a kite, or now and then a rhombus, from its diagonals: a figure with the four
// segments of the diagonals or the two whole diagonals labelled, or one sentence. The answer
// is half the product of the diagonals in square units.
class MKitesGenerator : public MTopicGenerator<MKitesOptions>
{
    ZV_DECLARE_SERIAL(MKitesGenerator)

public:
    static constexpr qint32 kKindCode = 773;

    MKitesGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    QString widerChoiceSetting() const override;
    MMathList makeWrongAnswer() override;

    MKitesOptions* dialog() { return options(); }

    // The largest diagonal at a slider position (0..7: 8, 10, 12, 14, 16, 20, 25, 50); 13
    // for a position the slider cannot reach.
    static int largestNumber(int sizeIndex);

private:
    bool fillQuestion();
    // Draws the diagonals and the split of the axis diagonal; false when a bounded number of
    // draws finds none the rules accept.
    bool chooseDiagonals(int limit, bool rhombus);
    // The figure of the current measures, scaled, labelled and turned; owned by the caller.
    std::unique_ptr<MKite> makeFigure(bool rhombus);

    // Of the last build, for its wrong answers; never stored.
    CString unit;
    double axisDiagonal = 0;  // d1, vertex 1 to vertex 3, on the line of symmetry
    double axisSplit = 0;     // from vertex 1 to where the diagonals cross
    double crossDiagonal = 0; // d2, vertex 2 to vertex 4, halved by the axis
    double area = 0;
    double drawingScale = 0;  // twips per unit of length
};
