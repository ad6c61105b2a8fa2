#pragma once

#include "core/model/CString.h"
#include "generators/area/MTrianglesFractionSidesOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

#include <QtCore/QString>
#include <memory>
#include <vector>

class MLabel;
class MTriangle;

// The area of a triangle whose base and height are whole numbers or fractions, or the missing
// base or height from the area: a triangle drawn to scale with its measures labelled, or a
// sentence. The fraction-side operations it shares with the rectangles topic live there.
class MTrianglesFractionSidesGenerator : public MTopicGenerator<MTrianglesFractionSidesOptions>
{
    ZV_DECLARE_SERIAL(MTrianglesFractionSidesGenerator)

public:
    static constexpr qint32 kKindCode = 785;

    MTrianglesFractionSidesGenerator();
    ~MTrianglesFractionSidesGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;
    QString widerChoiceSetting() const override;

    MTrianglesFractionSidesOptions* dialog() { return options(); }

private:
    // False when the settings admit no question or the labels keep colliding.
    bool buildTriangleQuestion();
    // Draws a base and a height that suit the settings, with the area they give; false when no
    // draw within the cap does.
    bool chooseBaseAndHeight(MExpression& base, MExpression& height, MExpression& area) const;
    // chooseBaseAndHeight, then the signature of the pair; false also when the set already
    // holds a question of that base and height.
    bool drawMeasures(MExpression& base, MExpression& height, MExpression& area);
    void buildAreaFigure(const MExpression& base, const MExpression& height, double slantedSide, int baseAngle);
    void buildMissingMeasureFigure(const MExpression& base, const MExpression& height, const MExpression& area,
        double slantedSide, int baseAngle, bool baseUnknown);
    // The triangle of the base, base angle and slanted side at its printed size, with the
    // base labelled (or marked unknown).
    void startFigure(const MExpression& base, double slantedSide, int baseAngle, bool baseUnknown, const CString& name);
    // The height's label (null: unknown) on side 1 with a red right-angle mark when the base
    // angle is right, else red on a red altitude from the apex; returns the label placed.
    MLabel* addHeightLabel(const MExpression* height, int baseAngle);
    // A measure's label in the setting's fraction form, or "? <unit>" for a null value.
    MLabel measureLabel(const MExpression* value, int color) const;
    void writeWordProblem();
    void addWorkedSolution();
    // The base or the height, whichever a missing-measure question asks for.
    const MExpression& askedMeasure() const;
    // Texts of a number as the question writes it (mixed or improper by the setting).
    CString numberText(const MExpression& value) const;

    // Of the question being built; the wrong answers read them after the build.
    MExpression m_areaValue;
    CString m_unit;
    bool m_baseUnknown = false;
    MExpression m_baseValue;
    MExpression m_heightValue;
    // The values the question's choices show: the answer's, then each wrong one placed.
    std::vector<MExpression> m_shownMeasures;
    std::unique_ptr<MTriangle> m_figure;
};
