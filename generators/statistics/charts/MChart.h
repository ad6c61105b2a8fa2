#pragma once

#include "core/model/CString.h"
#include "figures/MShape.h"
#include "generators/statistics/data/MStatisticsData.h"

#include <QtCore/QStringList>

#include <optional>

class MRealWorldData;

// The frame every statistics chart shares: the title and axis labels with their placement,
// the opening of the accessible description and the number format of descriptions.
//
// A chart is configured through its public fields, built once by its own class's build and
// copied into a question as a plain figure. It reports MShape's run-time class, so only the
// built elements are ever stored; none of the fields below outlives the question build.
//
// The chart keeps its own copy of the values (MStatisticsData is implicitly shared, so the
// copy is cheap): a data set that is redrawn or reloaded after the chart was made leaves the
// chart's values as they were.
class MChart : public MShape
{
public:
    MChart(const MRealWorldData& data, const CString& name);
    // No list (null) leaves the values empty: every build but the data list's then fails.
    MChart(const MStatisticsData* list, const CString& name);
    MChart(const MChart&) = delete;
    MChart& operator=(const MChart&) = delete;
    ~MChart() override;

    // --- Frame labels. A null rectangle stands for the chart's own bounds at the origin at
    // the moment of the call; an empty text adds nothing.
    void addTitle(const MIntRect* rectangle);
    void addHorizontalAxisLabel(const MIntRect* rectangle);
    // Turned: the label stands upright along the left edge, reading upwards.
    void addVerticalAxisLabel(const MIntRect* rectangle, bool turned);

    // The description's opening: the kind, then the title and axis labels that are set.
    CString describeFrame(const CString& kind) const;
    // Whole values as "%li", others as "%g".
    static CString formatValue(double value);

    // Plain "Arial" text of the size in points, as every chart text is drawn. The caller owns
    // the label.
    static MLabel* makeTextLabel(const CString& text, const MPoint& at, int anchor, int points, const CString& name);

    // Empty when built without a list.
    std::optional<MStatisticsData> values;
    QStringList itemNames;
    double widthInches = 2.0;
    CString title;
    CString horizontalAxisLabel;
    CString verticalAxisLabel;
    qint32 titleSize = 12;
    qint32 horizontalLabelSize = 10;
    qint32 verticalLabelSize = 10;
    qint32 categoryLabelSize = 8;
    qint32 titleGap = 100;
    qint32 horizontalLabelGap = 90;
    qint32 verticalLabelGap = 90;
    qint32 categoryLabelDrop = 120;
    bool crowded = false;
    // What the frame alone says (the axis, its scale and labels): the description of a copy
    // from which the data's marks were taken for a student to draw. Set by the builds whose
    // marks can be drawn by hand; working state, never stored.
    CString blankDescription;

protected:
    // What every build that draws does last: stands the chart on the text line and makes the
    // description the chart's one accessible text (the elements' own are emptied).
    void finishBuild(const CString& description);

private:
    MIntRect frameRect(const MIntRect* rectangle) const;
};
