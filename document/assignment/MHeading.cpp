/*
 * Holds the texts and switches of an assignment's heading, stores and loads them, and lays the
 * heading out at the top of the page area. The two lines at the right are composed and measured
 * first, because the subtitle and title at the left wrap according to the room those lines leave.
 * Measuring and drawing run through the same steps, so both give the same box, and the page flow
 * can reserve the heading's room on pages where it isn't drawn. Vertical positions decrease down
 * the page, so each further line is reached by subtracting.
 */
#include "document/assignment/MHeading.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MSerializeHelper.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MHeading, "CObject", 1)

namespace {

constexpr qint32 kHeadingSchema = 1;
// Space left under the heading before the first question set.
constexpr int kSpaceUnderHeading = 180;
// Room kept between a title line and the name or date line beside it.
constexpr int kTitleGap = 360;
// A title line is given at least this much room, however long the lines beside it.
constexpr int kNarrowestTitle = 2880;

// The two spaces are added only behind text that is already there, so a line whose first item is
// switched off doesn't begin with a gap.
QString headingLineWithBlank(const QString& text) { return text.isEmpty() ? text : text + QStringLiteral("  "); }

} // namespace

MHeading::MHeading() = default;
MHeading::MHeading(const MHeading& other) = default;
MHeading& MHeading::operator=(const MHeading& other) = default;
MHeading::~MHeading() = default;

// Fields are compared by hand, so one added to the heading must be added here too, or headings
// differing only in it would count as equal.
bool MHeading::operator==(const MHeading& o) const
{
    return subtitle == o.subtitle && title == o.title && nameLabel == o.nameLabel && dateLabel == o.dateLabel
        && periodLabel == o.periodLabel && additionalLabel == o.additionalLabel && version == o.version
        && includeName == o.includeName && includeDate == o.includeDate && includePeriod == o.includePeriod
        && includeAdditional == o.includeAdditional && includeVersion == o.includeVersion;
}

void MHeading::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The schema number is written ahead of the keyed list because loading reads it first; the
        // two branches must keep this order.
        ar << kHeadingSchema;
        MSerializeHelper keyed;
        keyed.addString("Subtitle", subtitle);
        keyed.addString("Title", title);
        keyed.addString("NameLabel", nameLabel);
        keyed.addString("DateLabel", dateLabel);
        keyed.addString("PeriodLabel", periodLabel);
        keyed.addString("AdditionalLabel", additionalLabel);
        keyed.addInt("Version", version);
        keyed.addBool("IncludeName", includeName);
        keyed.addBool("IncludeDate", includeDate);
        keyed.addBool("IncludePeriod", includePeriod);
        keyed.addBool("IncludeAdditional", includeAdditional);
        keyed.addBool("IncludeVersion", includeVersion);
        keyed.store(ar);
        return;
    }

    readSchema(ar, kHeadingSchema);
    MSerializeHelper keyed;
    // A list of another version would leave the rest of the payload out of step.
    if (!keyed.load(ar))
        MArchiveCorruptData().raise();
    keyed.getString("Subtitle", subtitle);
    keyed.getString("Title", title);
    keyed.getString("NameLabel", nameLabel);
    keyed.getString("DateLabel", dateLabel);
    keyed.getString("PeriodLabel", periodLabel);
    keyed.getString("AdditionalLabel", additionalLabel);
    // Loaded through a local, so the version changes only when getInt reports success.
    int storedVersion = version;
    if (keyed.getInt("Version", storedVersion))
        version = storedVersion;
    keyed.getBool("IncludeName", includeName);
    keyed.getBool("IncludeDate", includeDate);
    keyed.getBool("IncludePeriod", includePeriod);
    keyed.getBool("IncludeAdditional", includeAdditional);
    keyed.getBool("IncludeVersion", includeVersion);
}

QString MHeading::nameLineText() const
{
    QString text;
    // An empty label drops the rule to write on as well, even when the name is switched on. With
    // the label "Name" and version 3 the whole line is "Name", 35 underscores, two spaces and "ID:
    // 3"; without the label it is just "ID: 3".
    if (includeName && !nameLabel.IsEmpty())
        text = nameLabel.ToQString() + QString(35, QLatin1Char('_'));
    if (includeVersion) {
        text = headingLineWithBlank(text)
            + QCoreApplication::translate("Assignment heading", "ID: %1", "Version identifier").arg(version);
    }
    return text;
}

QString MHeading::dateLineText() const
{
    QString text;
    if (includeDate && !dateLabel.IsEmpty())
        text = dateLabel.ToQString() + QString(16, QLatin1Char('_'));
    // The date, period and additional items share one line in this fixed order, each needing both
    // its switch and a label. If none qualifies the text stays empty and layout leaves the line
    // out.
    if (includePeriod && !periodLabel.IsEmpty())
        text = headingLineWithBlank(text) + periodLabel.ToQString() + QString(4, QLatin1Char('_'));
    if (includeAdditional && !additionalLabel.IsEmpty())
        text = headingLineWithBlank(text) + additionalLabel.ToQString() + QString(6, QLatin1Char('_'));
    return text;
}

// The position comes from the global document's page area, not from the point passed in, which is
// ignored. A nonzero measureOnly skips only the drawing; the box is written to result either way,
// so result must not be null.
MLayoutBox* MHeading::layout(MLayoutBox* result, MDrawContext* context, MIntPoint*, int measureOnly)
{
    const MIntRect area = theGlobalObject.document().pageRect();
    const int left = area.left;
    const int top = area.top;
    const int right = area.right;
    const bool measure = measureOnly != 0;

    context->save();
    int reachedRight = left;
    int lowest = top;
    // Every line is laid out from a baseline; the lowest bottom and the furthest right end
    // reached make the heading's box.
    auto take = [&](const MLayoutBox& box, int x, int baseline) {
        reachedRight = std::max(reachedRight, x + box.width());
        lowest = std::min(lowest, baseline - box.descent());
    };
    auto measureLine = [&](const QFont& font, const QString& text) {
        MIntPoint probe;
        return layoutText(*context, font, text, probe, true);
    };

    // The lines at the right come first: the title lines beside them stop short of them.
    struct RightLine
    {
        QString text;
        MLayoutBox box;
        int baseline = 0;
    };
    QList<RightLine> rightLines;
    const QFont& mathFont = defaultMathFont();
    if (const QString nameText = nameLineText(); !nameText.isEmpty()) {
        const MLayoutBox n = measureLine(mathFont, nameText);
        rightLines.append({ nameText, n, top - n.ascent() });
    }
    if (const QString dateText = dateLineText(); !dateText.isEmpty()) {
        const MLayoutBox d = measureLine(mathFont, dateText);
        // Below a name line the date line is set two line heights lower; alone it takes the top
        // place. With an ascent of 200 and a height of 280 its baseline lies 760 or 200 under the
        // top.
        const int baseline = top - d.ascent() - (rightLines.isEmpty() ? 0 : 2 * d.height());
        rightLines.append({ dateText, d, baseline });
    }
    // How far a title line may reach when it stands at that baseline with that box.
    auto titleLimit = [&](int baseline, const MLayoutBox& box) {
        int limit = right;
        for (const RightLine& line : rightLines) {
            // Two lines are beside each other when their bands from descent to ascent overlap;
            // bands that merely touch don't count, so a title line just below keeps the full
            // width.
            const bool beside = baseline - box.descent() < line.baseline + line.box.ascent()
                && baseline + box.ascent() > line.baseline - line.box.descent();
            if (beside)
                limit = std::min(limit, right - line.box.width() - kTitleGap);
        }
        // The result is a width from the left edge, not a position. In an area 10000 wide, a line
        // of 6000 beside the title leaves 3640; one of 8000 would leave 1640, which is raised to
        // 2880.
        return std::max(limit - left, kNarrowestTitle);
    };
    // A title too long for its room goes on over further lines, each lineHeight below the
    // last; the baseline of the last line laid out is returned.
    auto layoutTitle = [&](const QFont& font, const QString& text, int baseline, int lineHeight) {
        QString rest = text;
        // The whole text is measured once to stand for the height of each of its lines, since the
        // room must be known before a line can be cut.
        const MLayoutBox lineBox = measureLine(font, text);
        for (bool first = true; first || !rest.isEmpty(); first = false) {
            if (!first)
                baseline -= lineHeight;
            // The room is asked for anew at each baseline, so lines that have dropped below the
            // right-hand ones widen again. The loop ends when rest is empty, so every call has to
            // take something from it.
            const QString line = takeLineOfText(*context, font, rest, titleLimit(baseline, lineBox));
            const MLayoutBox box = measureLine(font, line);
            MIntPoint pen(left, baseline);
            if (!measure)
                layoutText(*context, font, line, pen, false);
            take(box, left, baseline);
        }
        return baseline;
    };

    // Stays negative when there is no subtitle, which leaves the title at the very top.
    int firstLineHeight = -1;
    if (!subtitle.IsEmpty()) {
        const QString text = subtitle.ToQString();
        const MLayoutBox a = measureLine(mathFont, text);
        layoutTitle(mathFont, text, top - a.ascent(), a.height());
        firstLineHeight = a.height();
    }
    if (!title.IsEmpty()) {
        const QFont large = largeMathFont();
        const QString text = title.ToQString();
        const MLayoutBox b = measureLine(large, text);
        int baseline = lowest - b.ascent();
        // The drop from the subtitle is set by the subtitle's line height, not the title's. With
        // heights of 280 and 400 the shift is 400 - 560, so the title stands 160 lower than
        // directly under the subtitle.
        if (firstLineHeight >= 0)
            baseline += b.height() - 2 * firstLineHeight;
        layoutTitle(large, text, baseline, b.height());
    }

    for (const RightLine& line : rightLines) {
        MIntPoint pen(right - line.box.width(), line.baseline);
        if (!measure)
            layoutText(*context, mathFont, line.text, pen, false);
        // Right-hand lines count towards the box too: one reaching below the title pushes the
        // first question set down, and any of them makes the box as wide as the page area.
        take(line.box, right - line.box.width(), line.baseline);
    }

    // The space belongs to the box, so a heading with nothing to show still takes up a height of
    // 180.
    lowest -= kSpaceUnderHeading;
    context->restore();
    *result = MLayoutBox(reachedRight - left, top - lowest, 0);
    return result;
}

MHeading MPreferences::makeHeading() const
{
    MHeading heading;
    heading.subtitle = Subtitle;
    heading.title = Title;
    heading.nameLabel = NameLineLabel;
    heading.dateLabel = DateLineLabel;
    heading.periodLabel = PeriodLineLabel;
    heading.additionalLabel = AdditionalLineLabel;
    // Each new heading starts at version 1; the preference named Version only decides whether that
    // number is shown.
    heading.version = 1;
    heading.includeName = NameLine != 0;
    heading.includeDate = DateLine != 0;
    heading.includePeriod = PeriodLine != 0;
    heading.includeAdditional = AdditionalLine != 0;
    heading.includeVersion = Version != 0;
    return heading;
}
