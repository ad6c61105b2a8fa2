#include "core/export/SvgPathData.h"

#include <gtest/gtest.h>

namespace {

struct PathCase
{
    const char* data;
    bool closing;
    const char* expected;
};

class PathCompaction : public testing::TestWithParam<PathCase>
{
};

TEST_P(PathCompaction, Rewrites)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(rewriteSvgPathData(QString::fromLatin1(c.data), c.closing).toStdString(), c.expected) << c.data;
}

INSTANTIATE_TEST_SUITE_P(Table, PathCompaction,
    testing::Values(
        // relative l20,20 is as long as L30,40: the absolute form wins ties
        PathCase { "M10,20 L30,40", true, "M10,20L30,40" }, PathCase { "M100,100 L100,150", true, "M100,100v50" },
        PathCase { "M0,0 L10,0 L10,10 L0,0", true, "M0,0H10V10z" },
        PathCase { "M0,0 L10,0 L10,10 L0,0", false, "M0,0H10V10L0,0" },
        PathCase { "M100,100 L95,103 L93,107", true, "M100,100l-5,3-2,4" },
        PathCase { "M10,10 L-5,-5", true, "M10,10-5-5" },
        PathCase { "M100,100 C110,100 120,110 130,110", true, "M100,100c10,0 20,10 30,10" },
        PathCase { "M-5,-5 C-10,-20 300,-400 5000,-6000", true, "M-5-5c-5-15 305-395 5005-5995" },
        PathCase { "M5,5 C-10,-20 -30,-40 -50,-60", true, "M5,5C-10-20-30-40-50-60" },
        // a close after a moved current point is measured from where the pen is
        PathCase { "M1000,1000 L1000,1500 L1234,1500", true, "M1000,1000v500h234" },
        PathCase { "M10.5,0.25 L10.75,0.25", true, "M10.5,0.25h0.25" },
        PathCase { "M0.5,0.25 L1.75,0.25", true, "M0.5,0.25H1.75" },
        // left alone: other commands, a second subpath, relative data, exponents, no space
        PathCase { "M0,0 L10,10 Z", true, "M0,0 L10,10 Z" }, PathCase { "M0,0 Q5,5 10,0", true, "M0,0 Q5,5 10,0" },
        PathCase { "M0,0 L5,5 M9,9 L7,7", true, "M0,0 L5,5 M9,9 L7,7" }, PathCase { "M0,0 l5,5", true, "M0,0 l5,5" },
        PathCase { "M0,0 L1e-7,5", true, "M0,0 L1e-7,5" }, PathCase { "M0,0L10,10", true, "M0,0L10,10" },
        // arcs move the pen in a way the compaction does not track
        PathCase { "M0,0 A5,5 0 0 1 10,0 L20,20", true, "M0,0 A5,5 0 0 1 10,0 L20,20" },
        // malformed points are left for the renderer to judge
        PathCase { "M0,0 L10 L20,20", true, "M0,0 L10 L20,20" }, PathCase { "M0,0 C1,1 2,2", true, "M0,0 C1,1 2,2" },
        PathCase { "", true, "" }));

TEST(PathCompaction, NumbersItWritesUseSixSignificantDigits)
{
    double x = 0;
    double y = 0;
    EXPECT_EQ(compactLineTo(QStringLiteral("L1234567,0"), x, y), QStringLiteral("H1.23457e+06"));
    EXPECT_EQ(x, 1234567.0);
    x = 0;
    y = 0;
    EXPECT_EQ(compactLineTo(QStringLiteral("L0.0000001,0"), x, y), QStringLiteral("H1e-07"));
}

TEST(PathCompaction, PolylinesBecomeOpenPaths)
{
    EXPECT_EQ(pointsToPathData(QStringLiteral(" 0,0 10,0 10,10 ")), QStringLiteral("M0,0 L10,0 L10,10"));
    EXPECT_EQ(pointsToCompactPathData(QStringLiteral("0,0 10,0 10,10 ")), QStringLiteral("M0,0H10V10"));
    // ends where it started, yet a polyline stays open
    EXPECT_EQ(pointsToCompactPathData(QStringLiteral("0,0 10,0 0,0")), QStringLiteral("M0,0H10H0"));
}

} // namespace
