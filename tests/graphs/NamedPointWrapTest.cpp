#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MPolygon.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"
#include "math/tree/MExpression.h"
#include "tests/graphs/WrappedLinesSupport.h"

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Named points in every form a question writes them: the lettered vertex list of a polygon
// (italic letter, pair), pairs in marked-up text after a word or a blank, a tuple, pairs
// written as words (ASCII and Unicode minus), a word run ending in the letter before a pair
// item, a letter as an expression before a pair, and a run that opens with the coordinates.
MMathList namedPoints()
{
    MMathList list;
    list.append(MMathObject("The fence posts stand at the following points:  "));
    MPolygon polygon;
    for (const MPoint& p : { MPoint(-10, -10), MPoint(3, -2), MPoint(12, 7), MPoint(-7, 15), MPoint(1, 1),
             MPoint(-4, 9), MPoint(8, -6), MPoint(15, -13) })
        polygon.addVertex(p);
    list.appendList(polygon.vertexCoordinateList("ABCDEFGHIJKLMNOP", CString(), 1));
    list.parseMarkup(".  Then mark point P[(-3, 4)] and Q [(10, -10)], the points R(3, \xE2\x88\x92"
                     "2) and S (-7, 12) written as words, the tuple T[(1, 2, 3)] in space and the point U");
    list.append(MMathObject(MOrderedPair(MExpression(-11), MExpression(5))));
    list.append(MMathObject(", then the point "));
    list.append(MMathObject(MExpression("V")));
    list.append(MMathObject(MOrderedPair(MExpression(6), MExpression(-14))));
    list.append(MMathObject(" and the point W"));
    list.append(MMathObject(" (5, -5) last of all, as a run of its own."));
    return list;
}

// The words in order, whatever the blanks between them.
QString words(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return text.replace(QStringLiteral(" ,"), QStringLiteral(",")).trimmed();
}

// The first line that opens with a stop, a comma or a closing bracket; empty when none does.
QString lineOpeningWithPunctuation(const QStringList& lines)
{
    static const QRegularExpression punctuation(QStringLiteral("^\\s*[.,;:!?)]"));
    for (const QString& line : lines) {
        if (punctuation.match(line).hasMatch())
            return line;
    }
    return QString();
}

} // namespace

// Wrapped at any width, no line ends with a point's letter while the next opens with its
// coordinates, no pair is broken, every line keeps within the width, and nothing is lost.
TEST(NamedPointWrap, NameAndCoordinatesStayOnOneLineAtEveryWidth)
{
    const MMathList source = namedPoints();
    const QString whole = words(QString::fromUtf8(source.toInputText().data()));
    for (int width : { 1500, 1750, 2000, 2300, 2600, 3000, 3168, 3600, 4248, 5000, 6048, 8640 }) {
        MMathList list(source);
        list.wrapToWidth(width, nullptr);
        const QStringList lines = zvtest::wrappedLineTexts(list);
        EXPECT_GT(lines.size(), 1) << width;
        EXPECT_EQ(zvtest::namedPointCut(lines).toStdString(), "") << width << ": " << lines.join(" | ").toStdString();
        EXPECT_EQ(lineOpeningWithPunctuation(lines).toStdString(), "") << width << ": " << lines.join(" | ").toStdString();
        EXPECT_LE(zvtest::widestLineWidth(list), width) << lines.join(" | ").toStdString();
        EXPECT_EQ(words(lines.join(QLatin1Char(' '))).toStdString(), whole.toStdString()) << width;
    }
}

// A named point wider than the line still stands whole, on a line of its own, and what
// follows goes on.
TEST(NamedPointWrap, APointWiderThanTheLineStandsAlone)
{
    MMathList list;
    list.setText(CString("Mark B[(-10000, -10000)] and the point C(-20000, 30000) then stop."), 900, nullptr);
    const QStringList lines = zvtest::wrappedLineTexts(list);
    EXPECT_EQ(zvtest::namedPointCut(lines).toStdString(), "") << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("B(-10000, -10000)"))) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("C(-20000, 30000)"))) << lines.join(" | ").toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("stop."));
}

// A stop or comma right after math stays with it: where the two do not fit the line
// together, the math goes down to the next line with its stop.
TEST(NamedPointWrap, PunctuationAfterMathNeverOpensALine)
{
    const CString text("A rectangle of area 48 has width w and length l, and w is [w = 48/l]. Use the rule "
                       "to find [l], then [w]; check that [w*l = 48], as before.");
    for (int width = 1200; width <= 9000; width += 150) {
        MMathList list;
        list.setText(text, width, nullptr);
        const QStringList lines = zvtest::wrappedLineTexts(list);
        EXPECT_EQ(lineOpeningWithPunctuation(lines).toStdString(), "") << width << ": " << lines.join(" | ").toStdString();
        EXPECT_LE(zvtest::widestLineWidth(list), width) << lines.join(" | ").toStdString();
        EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("Use the rule"))) << width;
    }
}

// At every width, a mixed number stays on one line: no line ends in the whole number of one
// whose fraction opens the next.
TEST(NamedPointWrap, AMixedNumberIsNeverSplitAcrossLines)
{
    const CString text("A right rectangular prism has a length of [7] [1/2] km, a height of [5] [1/3] km, and a "
                       "volume of [200] km\xC2\xB3.  What is the width?");
    static const QRegularExpression wholeAtEnd(QStringLiteral("(^|\\s)\\d+\\s*$"));
    static const QRegularExpression fractionAtStart(QStringLiteral("^\\s*\\d+\\s*/\\s*\\d+"));
    for (int width = 1200; width <= 9000; width += 60) {
        MMathList list;
        list.setText(text, width, nullptr);
        const QStringList lines = zvtest::wrappedLineTexts(list);
        const std::string shown = lines.join(" | ").toStdString();
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_FALSE(lines[i].contains(wholeAtEnd) && lines[i + 1].contains(fractionAtStart)) << width << ": " << shown;
        EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("What is the width?"))) << width << ": " << shown;
    }
}

// At every width, a line the wrap opens never starts with a blank (two blanks after a stop),
// and none ends with an opening bracket whose content went down to the next line.
TEST(NamedPointWrap, WrappedLinesOpenWithoutABlankAndKeepABracketWithItsContent)
{
    const CString text("Mixing 3 cups of red ([r]) with 2 cups of blue ([b]) makes purple.  To help make the "
                       "next batch, write an equation for the score ([s]) with [r] as the independent variable.");
    for (int width = 1200; width <= 9000; width += 75) {
        MMathList list;
        list.setText(text, width, nullptr);
        const QStringList lines = zvtest::wrappedLineTexts(list);
        const std::string shown = lines.join(" | ").toStdString();
        for (qsizetype i = 1; i < lines.size(); ++i)
            EXPECT_FALSE(lines[i].startsWith(QLatin1Char(' '))) << width << ": " << shown;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_FALSE(lines[i].trimmed().endsWith(QLatin1Char('('))) << width << ": " << shown;
        EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("To help make"))) << width;
    }
}
