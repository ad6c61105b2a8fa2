/*
 * Checks the SVG optimiser pass by pass, from colour and transform shortening through path joining
 * and group restructuring to the final serialising. Most tests feed a small document to a helper
 * that loads it, runs the chosen passes on its DOM tree and compares the written text. Others
 * query the static helpers or inspect the tree and the reported savings directly. The writer sorts
 * attributes by name, so expected strings list them in that order whatever the input had. Passes
 * change the document in place, so where several are called, each sees what the one before it
 * left.
 */
#include "core/export/MSvgOptimizer.h"

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Must match byte for byte, single quotes included, what write() puts first. Several tests cut it
// off by length alone with mid(), so a different declaration would shift their whole comparison.
const QByteArray declaration = "<?xml version='1.0' encoding='UTF-8'?>";

// Runs the steps on the document and returns what the optimiser writes, without the
// declaration.
std::string rewritten(const char* svg, const std::function<void(MSvgOptimizer&)>& steps, int indent = -1)
{
    // The default indent of -1 gives output on a single line, so the expected strings need no line
    // breaks.
    MSvgOptimizer optimizer = MSvgOptimizer::load(QByteArray(svg));
    steps(optimizer);
    QByteArray out = optimizer.write(indent);
    // The prefix is removed only if it is really there. Output from the fallback writer starts
    // differently and comes back whole, so a comparison shows the difference instead of losing
    // leading characters.
    if (out.startsWith(declaration))
        out.remove(0, declaration.size());
    return out.toStdString();
}

// Returns the first match in document order. Without a match, item(0) is a null node and the
// result a null element, on which hasAttribute() is simply false.
QDomElement firstNamed(MSvgOptimizer& optimizer, const char* tag)
{
    return optimizer.document().elementsByTagName(QLatin1String(tag)).item(0).toElement();
}

// --- Style properties and attribute clean-up -----------------------------------------

TEST(SvgStyle, ShortensColours)
{
    // The shortest spelling wins: #ff0000 halves to #f00, and "red" is one character shorter
    // still. #336699 halves to #369 because each pair repeats its digit, while #336690 stays
    // because its last pair is 9 and 0. Names match in any case, halved hex digits come out in
    // capitals, and values without a shorter form keep their spelling, as "Navy" does.
    const std::pair<const char*, const char*> cases[] = { { "black", "#000" }, { "BLACK", "#000" },
        { "#ff0000", "red" }, { "#f00", "red" }, { "#336699", "#369" }, { "#aabbcc", "#ABC" }, { "#336690", "#336690" },
        { "none", "none" }, { "url(#p)", "url(#p)" }, { "Navy", "Navy" } };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MSvgOptimizer::shortenColor(QLatin1String(in)).toStdString(), out) << in;
}

TEST(SvgStyle, CompactsPureScaleMatrices)
{
    // Only a matrix whose second, third, fifth and sixth numbers are zero is a pure scale. Equal
    // factors collapse to one number, and the zero before the decimal point goes: 0.5 twice
    // becomes scale(.5). A shift, a rotation, a non-number or a list of five values leaves the
    // text exactly as it was, spaces included.
    const std::pair<const char*, const char*> cases[]
        = { { "matrix(0.5,0,0,0.5,0,0)", "scale(.5)" }, { "matrix(1, 0, 0, -0.25, 0, 0)", "scale(1,-.25)" },
              { "matrix(0.0666667,0,0,-0.0666667,0,0)", "scale(.0666667,-.0666667)" },
              { "matrix(1,0,0,1,5,0)", "matrix(1,0,0,1,5,0)" }, { "matrix(1,0,0,1,0,-3)", "matrix(1,0,0,1,0,-3)" },
              { "matrix(0,1,-1,0,0,0)", "matrix(0,1,-1,0,0,0)" }, { "translate(5, 6)", "translate(5, 6)" },
              { "matrix(1,0,0,x,0,0)", "matrix(1,0,0,x,0,0)" }, { "matrix(1,0,0,1,0)", "matrix(1,0,0,1,0)" } };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MSvgOptimizer::compactTransform(QLatin1String(in)).toStdString(), out) << in;
}

TEST(SvgStyle, TableHoldsTheNineteenPropertiesWithTheirDefaults)
{
    const auto& table = MSvgOptimizer::styleTable();
    EXPECT_EQ(table.size(), 19);
    // Stops the test here if the property is missing, since the next line dereferences the
    // pointer.
    ASSERT_NE(MSvgOptimizer::styleProperty(QStringLiteral("font-family")), nullptr);
    EXPECT_EQ(MSvgOptimizer::styleProperty(QStringLiteral("font-family"))->defaultValue, QStringLiteral("<Depends>"));
    EXPECT_FALSE(MSvgOptimizer::styleProperty(QStringLiteral("vector-effect"))->inherited);
    EXPECT_TRUE(MSvgOptimizer::styleProperty(QStringLiteral("stroke-width"))->inherited);
    // Lookup is case-sensitive, as XML attribute names are, and an unknown name gives a null
    // pointer that callers must test.
    EXPECT_EQ(MSvgOptimizer::styleProperty(QStringLiteral("Fill")), nullptr);
}

TEST(SvgStyle, PaintNoneComesFromTheElementOrItsAncestors)
{
    MSvgOptimizer optimizer = MSvgOptimizer::load(
        "<svg><g fill=\"none\" stroke=\"red\"><g><path d=\"M0,0\"/><path fill=\"#000\" stroke=\"none\"/></g></g>"
        "<path/></svg>");
    // In document order: item 0 has no paint of its own, item 1 sets both, and item 2 stands
    // outside the groups.
    const QDomNodeList paths = optimizer.document().elementsByTagName(QStringLiteral("path"));
    // The value comes from the outermost group, across an inner group that says nothing about
    // fill.
    EXPECT_TRUE(MSvgOptimizer::isFillNone(paths.item(0).toElement()));
    EXPECT_FALSE(MSvgOptimizer::isStrokeNone(paths.item(0).toElement()));
    EXPECT_FALSE(MSvgOptimizer::isFillNone(paths.item(1).toElement()));
    EXPECT_TRUE(MSvgOptimizer::isStrokeNone(paths.item(1).toElement()));
    // nothing set anywhere: filled black, unstroked
    EXPECT_FALSE(MSvgOptimizer::isFillNone(paths.item(2).toElement()));
    EXPECT_TRUE(MSvgOptimizer::isStrokeNone(paths.item(2).toElement()));
    // inheritedValue() looks past the element itself: this path has fill="#000", yet the answer is
    // the "none" of its ancestor. With no ancestor setting the property, the table default is
    // returned, here "1" for stroke-width.
    EXPECT_EQ(MSvgOptimizer::inheritedValue(paths.item(1).toElement(), QStringLiteral("fill")), QStringLiteral("none"));
    EXPECT_EQ(
        MSvgOptimizer::inheritedValue(paths.item(2).toElement(), QStringLiteral("stroke-width")), QStringLiteral("1"));
}

TEST(SvgStyle, KeepsXmlSpaceOnlyWhereSpacesWouldCollapse)
{
    // \xC2\xA0 is the UTF-8 form of a no-break space. The literals are split after it because a
    // hex escape takes every hex digit that follows, so an "a" or "b" written directly behind
    // would become part of the escape. The cases show that a no-break space or a run of blanks
    // keeps the attribute, while single ordinary spaces, even a trailing one, do not.
    const std::pair<const char*, bool> cases[] = { { "\xC2\xA0"
                                                     "a",
                                                       true },
        { "a \xC2\xA0"
          "b",
            true },
        { "a\t\tb", true }, { "a b ", false }, { "ab", false }, { "", false } };
    for (const auto& [text, kept] : cases) {
        const std::string svg = std::string("<svg><text xml:space=\"preserve\">") + text + "</text></svg>";
        MSvgOptimizer optimizer = MSvgOptimizer::load(QByteArray::fromStdString(svg));
        optimizer.removeNeedlessXmlSpace();
        EXPECT_EQ(firstNamed(optimizer, "text").hasAttribute(QStringLiteral("xml:space")), kept) << text;
    }
}

TEST(SvgStyle, StructuralCleanUps)
{
    // the outer group only became empty through the pass: it stays
    EXPECT_EQ(rewritten("<svg><g><g/></g><path/></svg>", [](MSvgOptimizer& o) { o.removeEmptyGroups(); }),
        "<svg><g/><path/></svg>");
    // Of two titles the first goes and the last stays. The desc inside the group also stays, so
    // that removal covers only the root's direct children.
    EXPECT_EQ(
        rewritten("<svg xmlns:xlink=\"x\" a=\"1\"><title>t</title><title>u</title><desc/><defs/><g><desc/></g></svg>",
            [](MSvgOptimizer& o) { o.removeMetadata(); }),
        "<svg a=\"1\"><title>u</title><g><desc/></g></svg>");
    // Only fill and stroke are shortened; the color attribute keeps "black".
    EXPECT_EQ(rewritten("<svg><g stroke=\"#FF0000\" fill=\"black\" color=\"black\"><path fill=\"#aabbcc\"/></g></svg>",
                  [](MSvgOptimizer& o) { o.shortenColors(); }),
        "<svg><g color=\"black\" fill=\"#000\" stroke=\"red\"><path fill=\"#ABC\"/></g></svg>");
    // Fonts are dropped from the group, which holds just a path, but kept on the text element that
    // uses them.
    EXPECT_EQ(rewritten("<svg><g><text font-size=\"3\">x</text></g><g font-size=\"3\" font-family=\"A\" "
                        "fill=\"red\"><path/></g></svg>",
                  [](MSvgOptimizer& o) { o.removeGroupFonts(); }),
        "<svg><g><text font-size=\"3\">x</text></g><g fill=\"red\"><path/></g></svg>");
}

TEST(SvgStyle, RedundantAttributesGoInPlace)
{
    // A value is redundant if it repeats what the element would get anyway. The path's fill equals
    // its parent's, and the line cap and vector effect are defaults that no ancestor overrides.
    // Its blue stroke stays because the group above sets none, whereas the path in the inner group
    // loses the same value to its parent.
    EXPECT_EQ(
        rewritten("<svg><g fill=\"red\"><path fill=\"red\" stroke-linecap=\"butt\" vector-effect=\"none\" "
                  "stroke=\"blue\" id=\"p\"/><g fill=\"red\" stroke=\"blue\"><path stroke=\"blue\"/></g></g></svg>",
            [](MSvgOptimizer& o) { o.removeRedundantAttributes(); }),
        "<svg><g fill=\"red\"><path id=\"p\" stroke=\"blue\"/><g stroke=\"blue\"><path/></g></g></svg>");
}

TEST(SvgStyle, DefaultAttributesGoAfterGroupsAreDissolved)
{
    // What counts depends on the paint. With no stroke the width is meaningless, with no fill so
    // is the fill rule, and a path has no use for a font size. The last path keeps its fill rule,
    // because a missing fill means black, not none.
    EXPECT_EQ(rewritten("<svg><path stroke=\"none\" stroke-width=\"3\" fill=\"none\" fill-rule=\"evenodd\" "
                        "font-size=\"4\" transform=\"none\"/><text font-size=\"4\" fill=\"#000\">a</text>"
                        "<path stroke=\"red\" stroke-width=\"3\" fill-rule=\"evenodd\"/></svg>",
                  [](MSvgOptimizer& o) { o.removeDefaultAttributes(); }),
        "<svg><path fill=\"none\"/><text font-size=\"4\">a</text><path fill-rule=\"evenodd\" stroke=\"red\" "
        "stroke-width=\"3\"/></svg>");
}

// --- Path passes ------------------------------------------------------------------------

TEST(SvgPaths, PolylinesAndPathsAreCompacted)
{
    // The second path returns to its start, so its last segment becomes z; the polyline ends
    // elsewhere and stays open. A path without data gets an empty d attribute, which later
    // expected strings also show.
    EXPECT_EQ(rewritten("<svg><polyline fill=\"none\" points=\"0,0 10,0 10,10 \"/><path d=\"M0,0 L10,0 L10,10 L0,0\"/>"
                        "<path/></svg>",
                  [](MSvgOptimizer& o) {
                      o.compactPaths();
                      o.convertPolylines();
                  }),
        "<svg><path d=\"M0,0H10V10\" fill=\"none\"/><path d=\"M0,0H10V10z\"/><path d=\"\"/></svg>");
}

TEST(SvgPaths, JoinsNeighboursWithEqualStyle)
{
    // Equal style means the same attributes and values apart from d, in whatever order the source
    // has them. Only direct neighbours join: the two red paths around a blue one stay apart, since
    // moving one past the blue would change the painting order.
    auto join = [](MSvgOptimizer& o) { o.joinAdjacentPaths(); };
    EXPECT_EQ(rewritten("<svg><path d=\"M0,0L5,5\" fill=\"red\"/><path fill=\"red\" d=\"M9,9L7,7\"/>"
                        "<path d=\"M1,1L2,2\" fill=\"red\"/></svg>",
                  join),
        "<svg><path d=\"M0,0L5,5M9,9L7,7M1,1L2,2\" fill=\"red\"/></svg>");
    EXPECT_EQ(rewritten("<svg><path d=\"M0,0L5,5\" fill=\"red\"/><path d=\"M1,1L2,2\" fill=\"blue\"/>"
                        "<path d=\"M9,9L7,7\" fill=\"red\"/></svg>",
                  join),
        "<svg><path d=\"M0,0L5,5\" fill=\"red\"/><path d=\"M1,1L2,2\" fill=\"blue\"/><path d=\"M9,9L7,7\" "
        "fill=\"red\"/></svg>");
    // closed data is never joined; groups are joined inside at every depth
    EXPECT_EQ(rewritten("<svg><path d=\"M0,0L5,5z\"/><path d=\"M9,9L7,7\"/><g><g><path d=\"M1,1L2,2\"/>"
                        "<path d=\"M3,3L4,4\"/></g></g></svg>",
                  join),
        "<svg><path d=\"M0,0L5,5z\"/><path d=\"M9,9L7,7\"/><g><g><path d=\"M1,1L2,2M3,3L4,4\"/></g></g></svg>");
}

// --- Group restructuring ------------------------------------------------------------

TEST(SvgGroups, SharedValuesMoveToANewGroupWhenItPays)
{
    MSvgOptimizer optimizer = MSvgOptimizer::load(
        "<svg><path d=\"M0,0\" fill=\"red\"/><path d=\"M1,1\" fill=\"red\"/><path d=\"M2,2\" fill=\"red\"/></svg>");
    const QDomElement first = optimizer.document().documentElement().firstChildElement();
    // With true as the last argument the saving is only computed. Each fill="red" takes 11
    // characters with its leading space. Three of them are 33, and the group's own tags with the
    // one remaining copy take 18, leaving 15.
    EXPECT_EQ(optimizer.groupSiblings(first, 0, true), 15);
    EXPECT_EQ(optimizer.write(-1).mid(declaration.size()).toStdString(),
        "<svg><path d=\"M0,0\" fill=\"red\"/><path d=\"M1,1\" fill=\"red\"/><path d=\"M2,2\" fill=\"red\"/></svg>");
    // The real run must report the same saving as the trial, or a decision based on the trial
    // would be wrong.
    EXPECT_EQ(optimizer.groupSiblings(first, 0, false), 15);
    EXPECT_EQ(optimizer.write(-1).mid(declaration.size()).toStdString(),
        "<svg><g fill=\"red\"><path d=\"M0,0\"/><path d=\"M1,1\"/><path d=\"M2,2\"/></g></svg>");
}

TEST(SvgGroups, InheritingSiblingsCountAgainstAValue)
{
    // 1 × 11 − 1 × 12 for the default "#000" of the sibling without fill
    MSvgOptimizer optimizer = MSvgOptimizer::load("<svg><path fill=\"red\"/><path fill=\"red\"/><path/></svg>");
    const QDomElement first = optimizer.document().documentElement().firstChildElement();
    const auto statistics = MSvgOptimizer::collectStyleStatistics(first, 0);
    // The path without a fill is counted under the marker zv-Inherited, so it can be told apart
    // from one that states a colour.
    const MSvgOptimizer::ValueCounts expected { { QStringLiteral("red"), 2 }, { QStringLiteral("zv-Inherited"), 1 } };
    EXPECT_EQ(statistics.value(QStringLiteral("fill")), expected);
    // The negative balance means no gain, so 0 is returned and, even with changes allowed, no
    // group is created.
    EXPECT_EQ(optimizer.groupSiblings(first, 0, false), 0);
    EXPECT_TRUE(optimizer.document().elementsByTagName(QStringLiteral("g")).isEmpty());
}

TEST(SvgGroups, SiblingsWithoutTheValueKeepTheirLook)
{
    // The last path used to inherit blue, so inside the red group it must say so itself. This
    // still pays: four strokes of 13 characters make 52, against 20 for the group and 14 for the
    // added blue, a saving of 18.
    EXPECT_EQ(rewritten("<svg stroke=\"blue\"><path stroke=\"red\"/><path stroke=\"red\"/><path stroke=\"red\"/>"
                        "<path stroke=\"red\"/><path/></svg>",
                  [](MSvgOptimizer& o) { o.groupSiblings(QDomElement(), 0, false); }),
        "<svg stroke=\"blue\"><g stroke=\"red\"><path/><path/><path/><path/><path stroke=\"blue\"/></g></svg>");
}

TEST(SvgGroups, IrrelevantPropertiesAreNotCounted)
{
    MSvgOptimizer optimizer = MSvgOptimizer::load("<svg><path stroke=\"none\" stroke-width=\"1\" font-size=\"3\"/>"
                                                  "<path stroke=\"none\" stroke-width=\"2\" font-size=\"3\"/>"
                                                  "<text stroke=\"none\" font-size=\"3\">a</text></svg>");
    const auto statistics
        = MSvgOptimizer::collectStyleStatistics(optimizer.document().documentElement().firstChildElement(), 0);
    // With stroke="none" the widths have no visible effect, so their differing values are left out
    // instead of standing in the way of a group.
    EXPECT_TRUE(statistics.value(QStringLiteral("stroke-width")).isEmpty());
    // Only the text element counts; a font size on a path means nothing.
    const MSvgOptimizer::ValueCounts fonts { { QStringLiteral("3"), 1 } };
    EXPECT_EQ(statistics.value(QStringLiteral("font-size")), fonts);
    // "none" is what they would inherit anyway
    const MSvgOptimizer::ValueCounts strokes { { QStringLiteral("zv-Inherited"), 3 } };
    EXPECT_EQ(statistics.value(QStringLiteral("stroke")), strokes);
}

TEST(SvgGroups, ASharedTransformIsGroupedOnlyWhenAllCarryIt)
{
    // Transforms multiply down the tree instead of being overridden, so a child cannot opt out of
    // its group's transform as it can of a colour. One sibling without it therefore rules the
    // group out.
    const char* all = "<svg><path transform=\"scale(2)\" d=\"M0,0\"/><path transform=\"scale(2)\" d=\"M1,1\"/></svg>";
    // A null element as start makes the call work on the children of the root.
    EXPECT_EQ(rewritten(all, [](MSvgOptimizer& o) { o.groupSiblings(QDomElement(), 0, false); }),
        "<svg><g transform=\"scale(2)\"><path d=\"M0,0\"/><path d=\"M1,1\"/></g></svg>");
    const char* oneWithout = "<svg><path transform=\"scale(2)\"/><path transform=\"scale(2)\"/><path/></svg>";
    MSvgOptimizer optimizer = MSvgOptimizer::load(oneWithout);
    EXPECT_EQ(optimizer.groupSiblings(QDomElement(), 0, true), 0);
    // a single drawing element is never grouped
    MSvgOptimizer single = MSvgOptimizer::load("<svg><path fill=\"red\" transform=\"scale(2)\"/></svg>");
    EXPECT_EQ(single.groupSiblings(QDomElement(), 0, true), 0);
}

TEST(SvgGroups, RunsAreGroupedWherTheyPay)
{
    // Each run is weighed on its own: 33 − 18 = 15 for red, and with 12 characters per blue
    // attribute 36 − 19 = 17. The returned saving is the sum.
    EXPECT_EQ(rewritten("<svg><path fill=\"red\" d=\"a\"/><path fill=\"red\" d=\"b\"/><path fill=\"red\" d=\"c\"/>"
                        "<path fill=\"blue\" d=\"d\"/><path fill=\"blue\" d=\"e\"/><path fill=\"blue\" d=\"f\"/></svg>",
                  [](MSvgOptimizer& o) { EXPECT_EQ(o.groupRuns(), 15 + 17); }),
        "<svg><g fill=\"red\"><path d=\"a\"/><path d=\"b\"/><path d=\"c\"/></g><g fill=\"blue\"><path d=\"d\"/>"
        "<path d=\"e\"/><path d=\"f\"/></g></svg>");
}

TEST(SvgGroups, DissolvingCopiesMissingAttributesToChildren)
{
    // The root is passed but stays; the groups below it are dissolved at every depth. A child's
    // own value wins, so green survives, and attributes gather on the way down: the inner path
    // ends with the fill, stroke and width of both groups.
    EXPECT_EQ(rewritten("<svg><g fill=\"red\" stroke=\"blue\"><path fill=\"green\"/><g stroke-width=\"2\"><path/></g>"
                        "</g><path/></svg>",
                  [](MSvgOptimizer& o) { o.dissolveGroup(o.document().documentElement()); }),
        "<svg><path fill=\"green\" stroke=\"blue\"/><path fill=\"red\" stroke=\"blue\" "
        "stroke-width=\"2\"/><path/></svg>");
}

TEST(SvgGroups, InPlaceMergesHoistsAndDissolves)
{
    EXPECT_EQ(rewritten("<svg><g fill=\"red\"><path/></g><g fill=\"red\"><path d=\"x\"/></g><g fill=\"blue\"/></svg>",
                  [](MSvgOptimizer& o) { o.mergeEqualGroups(); }),
        "<svg><g fill=\"red\"><path/><path d=\"x\"/></g><g fill=\"blue\"/></svg>");
    // In the outer group the nested group carries no stroke width, so the 2 is not common to all
    // children and stays put. The inner group's two paths agree on 3, which moves up.
    EXPECT_EQ(rewritten("<svg><g><path stroke-width=\"2\" fill=\"red\"/><path stroke-width=\"2\" fill=\"blue\"/>"
                        "<g><path stroke-width=\"3\"/><path stroke-width=\"3\" id=\"q\"/></g></g></svg>",
                  [](MSvgOptimizer& o) { o.hoistCommonAttributes(); }),
        "<svg><g><path fill=\"red\" stroke-width=\"2\"/><path fill=\"blue\" stroke-width=\"2\"/><g stroke-width=\"3\">"
        "<path/><path id=\"q\"/></g></g></svg>");
    EXPECT_EQ(rewritten("<svg><g><path stroke-width=\"2\"/><path stroke-width=\"2\"/></g></svg>",
                  [](MSvgOptimizer& o) { o.hoistCommonAttributes(); }),
        "<svg><g stroke-width=\"2\"><path/><path/></g></svg>");
}

TEST(SvgGroups, UnsafeGroupsAreOnlyRestructuredInPlace)
{
    // a clip path on a group must not be spread over its children
    const char* svg = "<svg><g clip-path=\"url(#c)\" fill=\"red\"><path d=\"M0,0 L5,5\"/></g>"
                      "<g clip-path=\"url(#c)\" fill=\"red\"><path d=\"M9,9 L7,7\"/></g></svg>";
    MSvgOptimizer optimizer = MSvgOptimizer::load(svg);
    // The clip path is not a style property, so this check fails and dissolving and regrouping
    // freely is ruled out.
    EXPECT_FALSE(optimizer.groupsHaveOnlyStyleAttributes());
    // Both groups have the same attributes, so their contents can come together. The two paths end
    // up as one, which can carry the clip path itself without it being applied to several
    // children.
    optimizer.optimize();
    EXPECT_EQ(optimizer.write(-1).mid(declaration.size()).toStdString(),
        "<svg><path clip-path=\"url(#c)\" d=\"M0,0L5,5M9,9L7,7\" fill=\"red\"/></svg>");

    EXPECT_FALSE(MSvgOptimizer::transformsNotNested(
        MSvgOptimizer::load("<svg><g transform=\"scale(2)\"><path transform=\"scale(3)\"/></g></svg>")
            .document()
            .documentElement(),
        true));
    // A transform of "none" counts as absent, and transforms on separate branches are not nested,
    // so both elements here may keep theirs.
    EXPECT_TRUE(MSvgOptimizer::transformsNotNested(
        MSvgOptimizer::load(
            "<svg><g transform=\"none\"><path transform=\"scale(3)\"/></g><path transform=\"scale(2)\"/></svg>")
            .document()
            .documentElement(),
        true));
}

// --- Preparation and serialising ----------------------------------------------------

TEST(SvgWrite, PreparingKeepsSpacesAndMiterLimits)
{
    // In the third case two of three drawing elements have limit 2, so the outer group takes it
    // and the inner copies go. The remaining path had no limit and thus the SVG default of 4,
    // which its group must now state. Where no limit is set anywhere, as in the last case, none is
    // added.
    const struct
    {
        const char* svg;
        const char* prepared;
    } cases[] = {
        // Spaces stay spaces, kept by the attribute, not swapped for another character; a
        // text without content goes.
        { "<svg><text> a  b</text><text/><text>a b </text></svg>",
            "<svg><text xml:space=\"preserve\"> a  b</text><text>a b </text></svg>" },
        // The outer group takes the limit most elements below it carry; each keeps its own.
        { "<svg><g stroke-miterlimit=\"9\"><path stroke-miterlimit=\"3\"/></g><path stroke-miterlimit=\"3\"/></svg>",
            "<svg><g stroke-miterlimit=\"3\"><path/></g><path stroke-miterlimit=\"3\"/></svg>" },
        { "<svg><g><g stroke-miterlimit=\"2\"><polyline/></g><g stroke-miterlimit=\"2\"><path/></g><g><path/></g>"
          "</g></svg>",
            "<svg><g stroke-miterlimit=\"2\"><g><polyline/></g><g><path/></g><g stroke-miterlimit=\"4\"><path/></g>"
            "</g></svg>" },
        { "<svg><g><path/></g></svg>", "<svg><g><path/></g></svg>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewritten(c.svg, [](MSvgOptimizer& o) { o.prepare(); }), c.prepared) << c.svg;
}

TEST(SvgWrite, SortsAndEscapes)
{
    // Sorting goes by character code, so the capital Z comes before d. Only characters that would
    // break the markup are escaped: > and ' are written as they are, and the comment is dropped.
    EXPECT_EQ(rewritten("<svg><path stroke=\"a\" fill=\"b\" d=\"c\" Z=\"1\" title=\"&quot;&amp;&lt;&gt;'\"/>"
                        "<text>1 &gt; 0 &amp; 0 &lt; 1<!-- note --></text></svg>",
                  [](MSvgOptimizer&) {}),
        "<svg><path Z=\"1\" d=\"c\" fill=\"b\" stroke=\"a\" title=\"&quot;&amp;&lt;>'\"/><text>1 > 0 &amp; 0 &lt; "
        "1</text></svg>");
}

TEST(SvgWrite, IndentsOnlyWhenAsked)
{
    // -1 writes no line breaks, 0 breaks lines without indenting, and a positive number is the
    // count of spaces per level. The text element stays on one line in each mode, because white
    // space inside it would become content.
    const char* svg = "<svg><g><path d=\"x\"/><text>a</text></g></svg>";
    EXPECT_EQ(rewritten(
                  svg, [](MSvgOptimizer&) {}, -1),
        "<svg><g><path d=\"x\"/><text>a</text></g></svg>");
    EXPECT_EQ(rewritten(
                  svg, [](MSvgOptimizer&) {}, 0),
        "\n<svg>\n<g>\n<path d=\"x\"/>\n<text>a</text>\n</g>\n</svg>");
    EXPECT_EQ(rewritten(
                  svg, [](MSvgOptimizer&) {}, 2),
        "\n<svg>\n  <g>\n    <path d=\"x\"/>\n    <text>a</text>\n  </g>\n</svg>");
}

TEST(SvgWrite, SizeAndViewBoxReplaceTheGenerators)
{
    EXPECT_EQ(rewritten("<svg width=\"10mm\" height=\"5mm\"/>",
                  [](MSvgOptimizer& o) {
                      // The millimetre sizes are overwritten, not converted, with plain numbers.
                      // The view box is written as x, y, width and height, so the rectangle's far
                      // corner does not appear.
                      o.setSize(QSize(30, 40));
                      o.setViewBox(QRect(-2, -3, 30, 40));
                  }),
        "<svg height=\"40\" viewBox=\"-2 -3 30 40\" width=\"30\"/>");
}

TEST(SvgWrite, UnwritableNodesFallBackToTheLibrary)
{
    MSvgOptimizer optimizer
        = MSvgOptimizer::load("<?xml version=\"1.0\" standalone=\"no\"?><svg><?pi data?><path/></svg>");
    // The processing instruction inside the root makes the optimiser hand over to Qt's own
    // serialiser. Its exact layout is the library's business, so only fragments are checked.
    const QByteArray out = optimizer.write(-1);
    EXPECT_FALSE(out.startsWith(declaration));
    EXPECT_FALSE(out.contains(" standalone='no'"));
    EXPECT_TRUE(out.contains("<?pi data?>"));
    EXPECT_TRUE(out.contains("<path/>"));
}

TEST(SvgWrite, BrokenOrHostileInputYieldsAnEmptyDocument)
{
    const QByteArray deep = QByteArray("<svg>") + QByteArray("<g>").repeated(MSvgOptimizer::MaxElementDepth + 5)
        + QByteArray("</g>").repeated(MSvgOptimizer::MaxElementDepth + 5) + "</svg>";
    // The root, MaxElementDepth − 2 groups and the path add up to exactly MaxElementDepth levels,
    // so the limit itself is still accepted.
    const QByteArray shallow = QByteArray("<svg>") + QByteArray("<g>").repeated(MSvgOptimizer::MaxElementDepth - 2)
        + "<path/>" + QByteArray("</g>").repeated(MSvgOptimizer::MaxElementDepth - 2) + "</svg>";
    for (const QByteArray& input : { QByteArray("not xml at all"), QByteArray(), deep }) {
        MSvgOptimizer optimizer = MSvgOptimizer::load(input);
        // The passes and setters must do nothing on a document without a root; setSize() in
        // particular must not create an svg element.
        optimizer.prepare();
        optimizer.optimize();
        optimizer.setSize(QSize(1, 1));
        EXPECT_TRUE(optimizer.document().documentElement().isNull());
        EXPECT_FALSE(optimizer.write(-1).contains("<svg")) << input.left(20).constData();
    }
    MSvgOptimizer accepted = MSvgOptimizer::load(shallow);
    accepted.optimize();
    // The groups carry no attributes, so optimize() removes every one of them and leaves the path
    // directly under the root.
    EXPECT_EQ(accepted.write(-1).toStdString(), (declaration + "<svg><path d=\"\"/></svg>").toStdString());
}

} // namespace
