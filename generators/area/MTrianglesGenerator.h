#pragma once

#include "core/model/CString.h"
#include "generators/area/MTrianglesOptions.h"
#include "generators/frame/MTopicGenerator.h"

#include <QtCore/QString>
#include <memory>

class MLabel;
class MLineSegment;
class MTriangle;

// The area of a triangle from its base and height, or the base or height from the area: a
// figure with the measures and the altitude drawn, or a sentence; the slanted side's length
// may be given too, as a distractor.
class MTrianglesGenerator : public MTopicGenerator<MTrianglesOptions>
{
    ZV_DECLARE_SERIAL(MTrianglesGenerator)

public:
    static constexpr qint32 kKindCode = 771;

    MTrianglesGenerator();
    ~MTrianglesGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;
    QString widerChoiceSetting() const override;

    MTrianglesOptions* dialog() { return options(); }

private:
    // False when no draw within the cap suits the settings.
    bool chooseDimensions();
    bool buildAreaFigure();
    bool buildMissingValueFigure();
    // The triangle of the drawn measures at its printed size, with the extra side's label and
    // the altitude (returned; owned by the figure). Null when no figure could be made.
    MLineSegment* startFigure();
    // Puts the height's label (a value or "?") beside the altitude, red unless the altitude is
    // a side, t along it from the apex.
    void labelAltitude(MLineSegment& altitude, MLabel label, double t);
    // False when the settings admit no question or the labels keep colliding.
    bool buildContent();
    void writeWordProblem();

    // Of the question being built; the wrong answers read them after the build.
    CString m_unit;
    double m_base = 0;
    double m_height = 0;
    double m_sideLength = 0;
    double m_area = 0;
    double m_missingValue = 0;
    double m_scale = 0;
    // Degrees: at vertex 1 (between base and slanted side) and at vertex 3.
    double m_baseAngle = 0;
    double m_angle3 = 0;
    std::unique_ptr<MTriangle> m_figure;
};
