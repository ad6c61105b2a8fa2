/*
 * Tests a generator of unit-conversion questions by reading the finished wording back into numbers
 * and working each answer out again from a separate table of unit definitions. The reading helpers
 * turn question text, choices and figure descriptions into exact rationals; checkQuestion then
 * compares the route through the stated facts with the direct route by definition, and ends in
 * checkDiagram. These checks return an empty string for a pass and a complaint otherwise. Units
 * are compared by the address of their table row, so they must come from unitWord. Further tests
 * drive the options dialog, stored records, directions, signatures and printing.
 */
#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/percents/MConvertingUnitsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/percents/PercentTextReading.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace converting_units_test {

using namespace zvtest;
using Fields = ConvertingUnitsFields;
using Generator = MConvertingUnitsGenerator;

// Adds nothing to TopicTest; gtest takes the suite name from the fixture class, so this gives the
// tests below a name of their own.
class ConvertingUnitsTopic : public TopicTest
{
};

// Compares raw bytes, so a member added to Fields is covered without touching this line. Padding
// would be compared too, so equal values count as equal only while Fields has no gaps, or gaps
// that hold the same bytes.
bool sameFields(const Fields& a, const Fields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Prints the values in the member order of the brace lists used by the tests, with the on/off
// settings run together. The dialog defaults { 1, 0, 0, 1, 0, 1, 1, 1, 0, 0 } come out as "{1 0 0
// 10 111 0 0}".
QString fieldsText(const Fields& f)
{
    // QString reads up to two digits after the percent sign, so "%10" is the tenth value and not
    // the first followed by a zero. Each chained arg fills the lowest number still left, so the
    // calls must stay in this order.
    return QStringLiteral("{%1 %2 %3 %4%5 %6%7%8 %9 %10}")
        .arg(f.provide)
        .arg(f.unitSystem)
        .arg(f.language)
        .arg(f.provideConversion)
        .arg(f.useAbbreviations)
        .arg(f.scenarioLength)
        .arg(f.scenarioWeightMass)
        .arg(f.scenarioVolume)
        .arg(f.representation)
        .arg(f.complexity);
}

// Stays in exact arithmetic, so the tolerance tests built on it add no rounding of their own.
ExactRational absolute(const ExactRational& v) { return v < ExactRational(0) ? ExactRational(0) - v : v; }

// Half away from zero, to hundredths (the values here are positive).
ExactRational toHundredths(const ExactRational& v)
{
    // One foot is 0.3048 meters and scales to 30.48: the whole part is 30, the remaining 0.48
    // doubled stays below 1, and the result is 30/100.
    const ExactRational scaled = v * ExactRational(100);
    // Integer division cuts toward zero, which equals rounding down only from zero upward; the
    // step below needs that.
    const qint64 whole = scaled.num / scaled.den;
    // Doubling the remainder and comparing with 1 finds the half without a division, and ">="
    // sends an exact half up.
    const bool up = (scaled - ExactRational(whole)) * ExactRational(2) >= ExactRational(1);
    return ExactRational(whole + (up ? 1 : 0), 100);
}

// The units the questions may name, with their sizes as defined: a length in millimeters, a
// weight or mass in milligrams, a capacity in milliliters. The customary units rest on
// 1 in = 2.54 cm, 1 lb = 0.45359237 kg and 1 gal = 3.785411784 L.
enum TestQuantity
{
    // These numbers index the allowed array in checkQuestion, so the order length, mass, capacity
    // must match there.
    Length = 0,
    Mass = 1,
    Capacity = 2
};

// The size of a unit is counted in the base unit of its own quantity. Dividing two sizes therefore
// gives a factor only when both rows have the same quantity, which checkQuestion tests for the
// given and the asked unit before it divides.
struct TestUnit
{
    const char* singular;
    const char* plural;
    const char* abbreviation;
    const char* abbreviationPlural;
    int quantity;
    bool metric;
    ExactRational size;
};

// Constants at namespace level are set up from top to bottom, and those derived here use the ones
// above them, so the order cannot be shuffled. An inch is 127/5 = 25.4 mm, which makes a foot
// 304.8 mm.
const ExactRational kInch(127, 5);
const ExactRational kFoot = kInch * ExactRational(12);
const ExactRational kYard = kFoot * ExactRational(3);
// 0.45359237 kg is 453592.37 mg, kept as a fraction so that no digit is lost; an ounce is then
// exactly 28349.523125 mg.
const ExactRational kPound(45359237, 100);
const ExactRational kOunce = kPound / ExactRational(16);
// This is 3785.411784 mL. Dividing down by 4, 2, 2 and 8 puts 128 fluid ounces in a gallon.
const ExactRational kGallon(3785411784, 1000000);
const ExactRational kQuart = kGallon / ExactRational(4);
const ExactRational kPint = kQuart / ExactRational(2);
const ExactRational kCup = kPint / ExactRational(2);
const ExactRational kFluidOunce = kCup / ExactRational(8);
const ExactRational kTablespoon = kFluidOunce / ExactRational(2);

// Hands out a reference to one shared list, so a row has the same address for every caller. No
// spelling occurs in two rows, and unitWord depends on that because it stops at the first match.
const QList<TestUnit>& testUnits()
{
    // Must stay const and static: UnitWord keeps pointers into this list, and they hold only while
    // the rows do not move.
    static const QList<TestUnit> units {
        { "inch", "inches", "in", "in", Length, false, kInch },
        { "foot", "feet", "ft", "ft", Length, false, kFoot },
        { "yard", "yards", "yd", "yds", Length, false, kYard },
        { "mile", "miles", "mi", "mi", Length, false, kFoot * ExactRational(5280) },
        { "ounce", "ounces", "oz", "oz", Mass, false, kOunce },
        { "pound", "pounds", "lb", "lbs", Mass, false, kPound },
        { "ton", "tons", "t", "t", Mass, false, kPound * ExactRational(2000) },
        { "teaspoon", "teaspoons", "tsp", "tsps", Capacity, false, kTablespoon / ExactRational(3) },
        { "tablespoon", "tablespoons", "tbsp", "tbsps", Capacity, false, kTablespoon },
        { "fluid ounce", "fluid ounces", "fl oz", "fl oz", Capacity, false, kFluidOunce },
        { "cup", "cups", "C", "C", Capacity, false, kCup },
        { "pint", "pints", "pt", "pts", Capacity, false, kPint },
        { "quart", "quarts", "qt", "qts", Capacity, false, kQuart },
        { "gallon", "gallons", "gal", "gal", Capacity, false, kGallon },
        { "millimeter", "millimeters", "mm", "mm", Length, true, ExactRational(1) },
        { "centimeter", "centimeters", "cm", "cm", Length, true, ExactRational(10) },
        { "decimeter", "decimeters", "dm", "dm", Length, true, ExactRational(100) },
        { "meter", "meters", "m", "m", Length, true, ExactRational(1000) },
        { "dekameter", "dekameters", "dam", "dam", Length, true, ExactRational(10000) },
        { "hectometer", "hectometers", "hm", "hm", Length, true, ExactRational(100000) },
        { "kilometer", "kilometers", "km", "km", Length, true, ExactRational(1000000) },
        { "milligram", "milligrams", "mg", "mg", Mass, true, ExactRational(1) },
        { "centigram", "centigrams", "cg", "cg", Mass, true, ExactRational(10) },
        { "decigram", "decigrams", "dg", "dg", Mass, true, ExactRational(100) },
        { "gram", "grams", "g", "g", Mass, true, ExactRational(1000) },
        { "dekagram", "dekagrams", "dag", "dag", Mass, true, ExactRational(10000) },
        { "hectogram", "hectograms", "hg", "hg", Mass, true, ExactRational(100000) },
        { "kilogram", "kilograms", "kg", "kg", Mass, true, ExactRational(1000000) },
        { "milliliter", "milliliters", "mL", "mL", Capacity, true, ExactRational(1) },
        { "centiliter", "centiliters", "cL", "cL", Capacity, true, ExactRational(10) },
        { "deciliter", "deciliters", "dL", "dL", Capacity, true, ExactRational(100) },
        { "liter", "liters", "L", "L", Capacity, true, ExactRational(1000) },
        { "dekaliter", "dekaliters", "daL", "daL", Capacity, true, ExactRational(10000) },
        { "hectoliter", "hectoliters", "hL", "hL", Capacity, true, ExactRational(100000) },
        { "kiloliter", "kiloliters", "kL", "kL", Capacity, true, ExactRational(1000000) },
    };
    return units;
}

// How a unit is written: its row and which of the four forms.
struct UnitWord
{
    // Null means the text was no known unit; test it before following the pointer.
    const TestUnit* unit = nullptr;
    bool plural = false;
    bool abbreviated = false;
};

// The position of the matching form gives both flags: "yds" sits at index 3 and is plural and
// abbreviated. "in" is already found at index 2, so it comes back as not plural even where it
// stands for many; numberAgrees allows for that. The comparison heeds case, and unknown text gives
// an empty UnitWord.
UnitWord unitWord(const QString& text)
{
    for (const TestUnit& u : testUnits()) {
        const char* forms[4] = { u.singular, u.plural, u.abbreviation, u.abbreviationPlural };
        for (int i = 0; i < 4; ++i) {
            if (text == QLatin1String(forms[i]))
                return { &u, i % 2 == 1 && std::strcmp(forms[i], forms[i - 1]) != 0, i >= 2 };
        }
    }
    return {};
}

// Every unit form, longest first, as one alternation.
const QString& unitPattern()
{
    // The lambda runs once, on the first call; every later call gets the same finished string.
    static const QString pattern = [] {
        QStringList forms;
        for (const TestUnit& u : testUnits())
            for (const char* f : { u.singular, u.plural, u.abbreviation, u.abbreviationPlural })
                if (!forms.contains(QLatin1String(f)))
                    forms << QLatin1String(f);
        // A regex alternation tries its words from left to right, so "inches" has to come before
        // "inch" and "in". Words of equal length may land in either order, since two different
        // ones cannot both match at the same place.
        std::sort(forms.begin(), forms.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        // The parentheses add one capture group wherever this is used, so group numbers must count
        // each unit as well as each number. The forms are joined without escaping, so a form must
        // contain no character with a meaning in a regex.
        return QStringLiteral("(%1)").arg(forms.join(QLatin1Char('|')));
    }();
    return pattern;
}

// Takes "1,000" and "0.35". The decimals sit in a non-capturing group, so the whole pattern counts
// as one capture. It accepts no minus sign, which leaves -1 free as a marker in diagramSteps.
const QString kNumber = QStringLiteral("(\\d[\\d,]*(?:\\.\\d+)?)");
// The sign is spelled out in its UTF-8 bytes, so it does not depend on the encoding the source is
// read in.
const QString kApproximately = QString::fromUtf8("\xE2\x89\x88");

// One stated fact: a of one unit is (or is about) b of another.
struct StatedFact
{
    // "1 foot = 12 inches" is held as a = 1 and b = 12, so converting an amount along the fact
    // multiplies it by b / a.
    ExactRational a, b;
    UnitWord from, to;
    bool exact = true;
};

// What a question says: the facts it states, the amount given, and the unit asked for.
struct ReadQuestion
{
    // Turns true only after the closing question has matched. Until then the other members may be
    // partly filled, so test this one first.
    bool read = false;
    QList<StatedFact> facts;
    ExactRational given;
    UnitWord givenUnit, target;
    bool exact = true; // "=" in a bare conversion; no "approximate" in a word problem
    QString object;    // the opening of a word problem
};

// Eats the text from the front: each pattern is anchored at the start, and what it matched is cut
// off before the next is tried. Words that fit no pattern therefore stop the reading and leave
// read false, so this doubles as a strict test of the wording.
ReadQuestion readQuestion(const QString& text, int language)
{
    const QString n = kNumber, u = unitPattern();
    ReadQuestion r;
    QString rest = text;
    QRegularExpressionMatch m;
    if (language == ConversionBare) {
        // The groups are amount, unit, sign, amount, unit. The closing space belongs to the match,
        // so the remaining text starts right at the next number.
        static const QRegularExpression fact(
            QStringLiteral("^%1 %2 (=|%3) %1 %2 ").arg(n, u, kApproximately).replace(QStringLiteral("%1"), n));
        static const QRegularExpression ask(QStringLiteral("^%1 %2 (=|%3) _____ %4$").arg(n, u, kApproximately, u));
        // In "1 foot = 12 inches 3 feet = _____ inches" the first round takes the fact. The rest,
        // "3 feet = _____ inches", is no fact because underscores are not a number, so the loop
        // ends. Having no facts at all is a valid result.
        while ((m = fact.match(rest)).hasMatch() && !ask.match(rest).hasMatch()) {
            r.facts << StatedFact { exactNumber(m.captured(1)), exactNumber(m.captured(4)), unitWord(m.captured(2)),
                unitWord(m.captured(5)), m.captured(3) == QLatin1String("=") };
            rest = rest.mid(m.capturedLength());
        }
        if (!(m = ask.match(rest)).hasMatch())
            return r;
        r.given = exactNumber(m.captured(1));
        r.givenUnit = unitWord(m.captured(2));
        r.exact = m.captured(3) == QLatin1String("=");
        r.target = unitWord(m.captured(4));
        r.read = true;
        return r;
    }
    // The lazy run of non-digits ends at the first amount. After the unit may come a single word,
    // nothing, or "of water"; the full stop is taken too, which leaves the space that the next two
    // patterns begin with.
    static const QRegularExpression opening(QStringLiteral("^([A-Z][^\\d]*?) %1 %2( [a-z]+\\.|\\.| of water\\.)").arg(n, u));
    static const QRegularExpression fact(QStringLiteral("^ We know that %1 %2 is (equivalent to|approximately) %3 %4\\.")
                                             .arg(n, u, n, u));
    // The optional first group is tried before the words that follow, so "approximate" lands there
    // and not in the second group. The unit is group 3.
    static const QRegularExpression ask(QStringLiteral("^ What is the( approximate)? ([a-z ]+) in %1\\?$").arg(u));
    if (!(m = opening.match(rest)).hasMatch())
        return r;
    r.object = m.captured(1);
    r.given = exactNumber(m.captured(2));
    r.givenUnit = unitWord(m.captured(3));
    rest = rest.mid(m.capturedLength());
    while ((m = fact.match(rest)).hasMatch()) {
        // Groups 1 and 4 are the amounts, 2 and 5 the units, and 3 the phrase that decides whether
        // the fact claims to be exact.
        r.facts << StatedFact { exactNumber(m.captured(1)), exactNumber(m.captured(4)), unitWord(m.captured(2)),
            unitWord(m.captured(5)), m.captured(3) == QLatin1String("equivalent to") };
        rest = rest.mid(m.capturedLength());
    }
    rest.replace(QStringLiteral(". What"), QStringLiteral(" What"));
    if (!(m = ask.match(rest)).hasMatch())
        return r;
    // Looks at the closing question alone; whether a fact is exact is kept with that fact, and
    // checkQuestion compares the two.
    r.exact = m.captured(1).isEmpty();
    r.target = unitWord(m.captured(3));
    r.read = true;
    return r;
}

// How many of the second unit make one of the first, by the definitions above.
ExactRational exactFactor(const TestUnit& from, const TestUnit& to) { return from.size / to.size; }

// Within 3.5% of the true factor, as every stated fact between the systems must be.
bool nearTruth(const ExactRational& stated, const ExactRational& truth)
{
    // Multiplying out keeps the test free of division. For 0.04 against 0.035274 the left side is
    // about 4.7 and the right about 1.2, so it fails. The truth has to be positive, as a ratio of
    // sizes is.
    return absolute(stated - truth) * ExactRational(1000) <= truth * ExactRational(35);
}

// A stated fact is right: an exact one exactly; between the systems a whole-number fact
// within 1%, and under the decimal setting "1 unit is S" with S the true factor to hundredths
// (exact only for inches to centimeters), or to thousandths where hundredths would be more
// than 3.5% off (1 gram is 0.035 ounces, never 0.04).
QString checkFact(const Fields& f, const StatedFact& fact, bool betweenSystems)
{
    // Must come first, because everything below follows both unit pointers.
    if (!fact.from.unit || !fact.to.unit)
        return QStringLiteral("a fact names an unknown unit");
    const ExactRational truth = exactFactor(*fact.from.unit, *fact.to.unit);
    const ExactRational stated = fact.b / fact.a;
    // Inches and centimeters are the pair across the systems that the exact rule treats apart, so
    // both directions are picked out by name.
    const bool inToCm = QLatin1String(fact.from.unit->singular) == QLatin1String("inch")
        && QLatin1String(fact.to.unit->singular) == QLatin1String("centimeter");
    const bool cmToIn = QLatin1String(fact.from.unit->singular) == QLatin1String("centimeter")
        && QLatin1String(fact.to.unit->singular) == QLatin1String("inch");
    // A fact inside one system must be exact, and so must inches to centimeters. Centimeters to
    // inches is exact only under the whole-number setting, where 127 centimeters can equal 50
    // inches; in decimals 1 centimeter becomes 0.39 inches, which is rounded.
    bool shouldBeExact = !betweenSystems || inToCm || (f.unitSystem == UnitsBetweenSystems && cmToIn);
    // One gram is 0.035274 ounces. To hundredths that is 0.04, more than 13% off, so thousandths
    // are used: 35.274 plus a half, cut to a whole number, is 35, giving 35/1000 = 7/200. The
    // amount on the left must be 1.
    if (betweenSystems && f.unitSystem == UnitsBetweenSystemsDecimal) {
        const ExactRational hundredths = toHundredths(truth);
        const ExactRational thousandths = truth * ExactRational(1000);
        const ExactRational expected = nearTruth(hundredths, truth)
            ? hundredths
            : ExactRational((thousandths.num * 2 + thousandths.den) / (2 * thousandths.den), 1000);
        if (fact.a != ExactRational(1) || stated != expected || !nearTruth(stated, truth))
            return QStringLiteral("decimal fact %1 : %2, true factor %3").arg(fact.a.text(), fact.b.text(), truth.text());
    } else if (shouldBeExact) {
        if (stated != truth)
            return QStringLiteral("fact %1 : %2 is wrong").arg(fact.a.text(), fact.b.text());
    } else if (absolute(stated - truth) * ExactRational(100) > truth || !fact.a.whole() || !fact.b.whole()) {
        // A fact such as 5 miles to 8 kilometers passes: 1.6 against 1.609344 is about 0.6% off,
        // and both amounts are whole.
        return QStringLiteral("approximate fact %1 : %2 too far off").arg(fact.a.text(), fact.b.text());
    }
    // Correct numbers are not enough: a rounded fact shown with "=" fails here, and so does an
    // exact one shown as approximate.
    if (fact.exact != shouldBeExact)
        return QStringLiteral("fact %1 : %2 marked %3").arg(fact.a.text(), fact.b.text(), fact.exact ? "exact" : "approximate");
    return {};
}

// The singular form for exactly 1, else the plural, where the two differ.
bool numberAgrees(const UnitWord& w, const ExactRational& value)
{
    // The unit must not be null; both calls in checkQuestion make sure of that first.
    const char* one = w.abbreviated ? w.unit->abbreviation : w.unit->singular;
    const char* many = w.abbreviated ? w.unit->abbreviationPlural : w.unit->plural;
    // A unit with one spelling for both numbers, such as "ft", passes with any value. Elsewhere
    // everything but exactly 1 takes the plural, so half a yard must read "0.5 yards".
    return std::strcmp(one, many) == 0 || w.plural == (value != ExactRational(1));
}

// Gives false for a null unit, so it can be asked without a test beforehand.
bool isUnit(const UnitWord& w, const char* singular) { return w.unit && QLatin1String(w.unit->singular) == QLatin1String(singular); }

// A value and its unit read from an answer or a choice: "36 " or "36 inches".
bool readAmount(const MMathList& choice, int language, ExactRational& value, UnitWord& unit)
{
    static const QRegularExpression bare(QStringLiteral("^%1$").arg(kNumber));
    static const QRegularExpression worded(QStringLiteral("^%1 %2$").arg(kNumber, unitPattern()));
    // A bare choice must be a number and nothing else, a worded one a number and its unit. In the
    // bare case the caller's unit is left untouched, so only word problems may look at it. On a
    // failed match neither output is set.
    const QRegularExpressionMatch m = (language == ConversionBare ? bare : worded).match(flatText(choice));
    if (!m.hasMatch())
        return false;
    value = exactNumber(m.captured(1));
    if (language != ConversionBare)
        unit = unitWord(m.captured(2));
    return true;
}

// The dimensional-analysis steps the work and answer figures describe: a × b / c = d each.
struct DiagramStep
{
    // The units are dropped: 3 feet times 12 inches over 1 foot, equals 36 inches, is held as 3,
    // 12, 1, 36.
    ExactRational a, b, c, d;
};

// Collects a shape's own description before those of its children, and children in element order.
// diagramSteps pairs blanks with results by that order.
void collectConversionDescriptions(const MShape* shape, QStringList& out)
{
    if (!shape)
        return;
    if (!shape->descriptionText.IsEmpty())
        out << shape->descriptionText.ToQString().simplified();
    // The loop stops at the first null element, so it relies on elementAt giving null past the
    // last one. A child that is no MShape becomes null in the cast and is dropped by the test at
    // the top.
    for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
        collectConversionDescriptions(dynamic_cast<MShape*>(child), out);
}

QList<DiagramStep> diagramSteps(const MExpQuestion& q)
{
    // Unlike unitPattern, this stand-alone unit pattern has no capture group, so the groups in the
    // four patterns below are the numbers alone.
    const QString n = kNumber, u = QStringLiteral("[A-Za-z ]+");
    static const QRegularExpression whole(
        QStringLiteral("^A unit-conversion diagram: %1 %2 times the fraction %1 %2 over %1 %2, equals %1 %2\\.$")
            .arg(n, u)
            .replace(QStringLiteral("%1"), n)
            .replace(QStringLiteral("%2"), u));
    // This wording names no units, only the numbers filled in, but it yields the same four values
    // as a complete diagram.
    static const QRegularExpression values(
        QStringLiteral("^The values filled into the unit-conversion diagram: %1 times %1 over %1, equals %1\\.$")
            .replace(QStringLiteral("%1"), n));
    // Not anchored at the end, so more words may follow the blank box. Only three numbers can be
    // read; the fourth comes from a separate description.
    static const QRegularExpression blank(
        QStringLiteral("^A unit-conversion diagram: %1 %2 times the fraction %1 %2 over %1 %2, equals a blank box")
            .replace(QStringLiteral("%1"), n)
            .replace(QStringLiteral("%2"), u));
    static const QRegularExpression result(
        QStringLiteral("^The final answer filled into the unit-conversion diagram: %1 ").replace(QStringLiteral("%1"), n));
    // The texts of the work figure go in before those of the answer figure, so the steps and the
    // results keep the order in which the figures show them.
    QStringList texts;
    collectConversionDescriptions(q.workShape(), texts);
    collectConversionDescriptions(q.answerShape(), texts);
    QList<DiagramStep> steps;
    // Results are kept apart because a blank and the number that fills it stand in different
    // descriptions.
    QList<ExactRational> results;
    for (const QString& t : texts) {
        QRegularExpressionMatch m;
        if ((m = whole.match(t)).hasMatch())
            steps << DiagramStep { exactNumber(m.captured(1)), exactNumber(m.captured(2)), exactNumber(m.captured(3)),
                exactNumber(m.captured(4)) };
        else if ((m = values.match(t)).hasMatch())
            steps << DiagramStep { exactNumber(m.captured(1)), exactNumber(m.captured(2)), exactNumber(m.captured(3)),
                exactNumber(m.captured(4)) };
        else if ((m = blank.match(t)).hasMatch())
            steps << DiagramStep { exactNumber(m.captured(1)), exactNumber(m.captured(2)), exactNumber(m.captured(3)),
                ExactRational(-1) };
        else if ((m = result.match(t)).hasMatch())
            results << exactNumber(m.captured(1));
    }
    // Each open step takes the next unused result. If the results run out, -1 stays in place, and
    // checkDiagram then reports the step, since positive numbers cannot work out to -1.
    for (DiagramStep& s : steps)
        if (s.d == ExactRational(-1) && !results.isEmpty())
            s.d = results.takeFirst();
    return steps;
}

QString checkDiagram(const Fields& f, const MExpQuestion& q, const ReadQuestion& r, const ExactRational& answer)
{
    // With no representation chosen, a figure on either side is an error. In the other cases a
    // work figure is required whatever the provide setting says.
    if (f.representation == ConversionNoRepresentation)
        return q.workShape() || q.answerShape() ? QStringLiteral("a figure nobody asked for") : QString();
    if (!q.workShape())
        return QStringLiteral("no work figure");
    // For the number line and the table this check ends with the figure being there; their
    // contents are not read.
    if (f.representation != ConversionDimensionalAnalysis)
        return {};
    const QList<DiagramStep> steps = diagramSteps(q);
    const int expected = f.complexity == ConversionTwoSteps ? 2 : 1;
    if (steps.size() != expected)
        return QStringLiteral("%1 diagram steps").arg(steps.size());
    for (int i = 0; i < steps.size(); ++i) {
        const DiagramStep& s = steps.at(i);
        // The figure is held to its own numbers with no tolerance, even where the factor is
        // rounded: 2 times 0.3 over 1 must show 0.6.
        if (s.a * s.b / s.c != s.d)
            return QStringLiteral("diagram step %1: %2 x %3 / %4 is not %5").arg(i).arg(s.a.text(), s.b.text(), s.c.text(), s.d.text());
        // One step's result is the next one's start: 2 tons become 4,000 pounds, and the second
        // step must begin with 4,000 to reach 64,000 ounces.
        if (i > 0 && s.a != steps.at(i - 1).d)
            return QStringLiteral("the diagram steps do not join");
    }
    // There is at least one step here, because the count was compared with 1 or 2 above.
    if (steps.first().a != r.given || steps.last().d != answer)
        return QStringLiteral("the diagram runs from %1 to %2").arg(steps.first().a.text(), steps.last().d.text());
    return {};
}

// The answer worked out from the question's own numbers, by both routes: through the facts
// it states (or the true ones when it states none) and straight from the given unit to the
// asked one by the definitions. Both agree exactly when the question says "="; through
// rounded facts they stay within 15%.
QString checkQuestion(const Fields& f, MExpQuestion& q)
{
    const QString text = flatText(q.getQuestion());
    const ReadQuestion r = readQuestion(text, f.language);
    // The null tests must come before the two references below are bound to the units.
    if (!r.read || !r.givenUnit.unit || !r.target.unit)
        return QStringLiteral("unread words \"%1\"").arg(text);
    const TestUnit& from = *r.givenUnit.unit;
    const TestUnit& to = *r.target.unit;
    const int quantity = from.quantity;
    // Listed in the order of TestQuantity, so the quantity of the given unit picks its own
    // setting.
    const qint32 allowed[3] = { f.scenarioLength, f.scenarioWeightMass, f.scenarioVolume };
    if (!allowed[quantity] || to.quantity != quantity)
        return QStringLiteral("quantity %1 not enabled").arg(quantity);
    if (r.givenUnit.abbreviated != (f.useAbbreviations != 0) || r.target.abbreviated != (f.useAbbreviations != 0))
        return QStringLiteral("unit forms do not follow the abbreviations setting");
    if (!numberAgrees(r.givenUnit, r.given))
        return QStringLiteral("given unit in the wrong number");

    const bool twoSteps = f.complexity == ConversionTwoSteps;
    // Relies on the settings being numbered customary, metric, whole-number crossing, decimal
    // crossing, with the two that cross the systems last.
    const bool between = f.unitSystem >= UnitsBetweenSystems;
    // With the setting off there must be no fact at all; with it on, exactly one for each step.
    if (f.provideConversion != (r.facts.isEmpty() ? 0 : 1) || (!r.facts.isEmpty() && r.facts.size() != (twoSteps ? 2 : 1)))
        return QStringLiteral("%1 facts stated").arg(r.facts.size());

    // The route through the stated facts; the facts join from the given unit to the asked one.
    ExactRational throughFacts = r.given;
    // Starts as true, so a question that states no facts is treated as exact.
    bool allExact = true;
    if (!r.facts.isEmpty()) {
        const StatedFact& first = r.facts.first();
        // Comparing row addresses ignores the spelling: "foot", "feet" and "ft" are the same unit
        // here.
        if (first.from.unit != r.givenUnit.unit || r.facts.last().to.unit != r.target.unit)
            return QStringLiteral("the facts do not lead from the given unit to the asked one");
        for (int i = 0; i < r.facts.size(); ++i) {
            const StatedFact& fact = r.facts.at(i);
            if (i > 0 && fact.from.unit != r.facts.at(i - 1).to.unit)
                return QStringLiteral("the facts do not join");
            const bool stepBetween = fact.from.unit->metric != fact.to.unit->metric;
            // Only the first fact may cross the systems, and in a crossing question it must. A
            // second fact then stays in the system of the asked unit, as in inches to centimeters
            // to meters.
            if (stepBetween != (between && i == 0))
                return QStringLiteral("fact %1 crosses systems wrongly").arg(i);
            // Concerns questions that stay in one system. In a crossing question the second fact
            // may belong to either.
            if (!stepBetween && fact.from.unit->metric != (f.unitSystem == UnitsMetric) && !between)
                return QStringLiteral("fact %1 in the other system").arg(i);
            const QString wrong = checkFact(f, fact, stepBetween);
            if (!wrong.isEmpty())
                return wrong;
            // Each fact works on the result of the one before: 3 feet through "1 foot = 12 inches"
            // give 3 * 12 / 1 = 36.
            throughFacts = throughFacts * fact.b / fact.a;
            allExact = allExact && fact.exact;
        }
        // 3 ft = 1 yd and 3 tsp = 1 tbsp only serve one step to the larger unit.
        for (const StatedFact& fact : r.facts) {
            // Going from 1 foot through "3 feet = 1 yard" would give 1/3 yard, which no number of
            // hundredths can show. The test covers both directions of both pairs.
            const bool thirds = (isUnit(fact.from, "foot") && isUnit(fact.to, "yard")) || (isUnit(fact.from, "yard") && isUnit(fact.to, "foot"))
                || (isUnit(fact.from, "teaspoon") && isUnit(fact.to, "tablespoon"))
                || (isUnit(fact.from, "tablespoon") && isUnit(fact.to, "teaspoon"));
            if (thirds && f.complexity != ConversionOneStepLarger)
                return QStringLiteral("a thirds fact with complexity %1").arg(f.complexity);
        }
        // For amounts larger than the fact: 36 inches pass with "12 inches = 1 foot", because 36 /
        // 12 is whole, and 30 inches do not.
        if (f.complexity == ConversionOneStepLarger && !(r.given / first.a).whole())
            return QStringLiteral("given %1 is no multiple of the fact's %2").arg(r.given.text(), first.a.text());
        // For smaller amounts: 6 inches pass with the same fact and lead to 0.5 feet.
        if (f.complexity == ConversionOneStepSmaller && !(r.given < first.a))
            return QStringLiteral("given %1 is not smaller than the fact's %2").arg(r.given.text(), first.a.text());
    } else {
        // Without stated facts the question may not cross the systems, and both units must belong
        // to the chosen one.
        if (between || from.metric != (f.unitSystem == UnitsMetric) || to.metric != from.metric)
            return QStringLiteral("units of the wrong system");
        // With no facts to follow, the definitions give the answer, so the comparison of the
        // routes below holds by itself.
        throughFacts = r.given * exactFactor(from, to);
    }
    // A one-step word problem says "approximately" in its fact alone.
    if ((f.language == ConversionBare || twoSteps) && r.exact != allExact)
        return QStringLiteral("the question says %1 with facts %2").arg(r.exact ? "exact" : "approximate", allExact ? "exact" : "approximate");
    const ExactRational direct = r.given * exactFactor(from, to);
    // Exact facts leave no room for a difference. With rounded ones, 2 feet through "1 foot is 0.3
    // meters" give 0.6 against the true 0.6096, about 1.6% apart and well inside the limit.
    if (allExact ? direct != throughFacts : absolute(direct - throughFacts) * ExactRational(100) > direct * ExactRational(15))
        return QStringLiteral("the routes part: %1 and %2").arg(throughFacts.text(), direct.text());
    // An answer that changes when rounded has more than two decimals and is refused.
    if (throughFacts != toHundredths(throughFacts))
        return QStringLiteral("answer %1 is no number of hundredths").arg(throughFacts.text());

    const int count = q.choiceCount();
    // Run ahead of the loop, so two equal choices are reported as such before the single values
    // are looked at.
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        ExactRational value;
        UnitWord unit;
        if (!readAmount(q.choice(i), f.language, value, unit))
            return QStringLiteral("choice %1 \"%2\" unread").arg(i).arg(flatText(q.choice(i)));
        // The comparison with the asked unit stands first, so an unknown unit ends the test there
        // and numberAgrees is never given a null one.
        if (f.language == ConversionWordProblems
            && (unit.unit != r.target.unit || unit.abbreviated != (f.useAbbreviations != 0) || !numberAgrees(unit, value)))
            return QStringLiteral("choice %1 has the unit \"%2\"").arg(i).arg(flatText(q.choice(i)));
        // The marked choice must equal the answer exactly. Any other must differ from it, be above
        // zero and have at most two decimals.
        if (i == q.answerIndex() ? value != throughFacts : (value == throughFacts || value <= ExactRational(0) || value != toHundredths(value)))
            return QStringLiteral("choice %1 is %2, the answer %3").arg(i).arg(value.text(), throughFacts.text());
    }
    return checkDiagram(f, q, r, throughFacts);
}

TEST_F(ConvertingUnitsTopic, DialogDefaultsRulesPresetsAndExchange)
{
    Generator set;
    MConvertingUnitsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Converting Units"));
    // The braces give provide, unit system, language, conversion, abbreviations, length, weight or
    // mass, volume, representation and complexity. Every brace list of Fields in the tests depends
    // on this order.
    EXPECT_TRUE(sameFields(set.fields, Fields { 1, 0, 0, 1, 0, 1, 1, 1, 0, 0 })) << fieldsText(set.fields).toStdString();
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>> {
             { "radioButtonRepresentAny", "None" }, { "radioButtonRepresentDoubleNumberLine", "Double number line" },
             { "radioButtonRepresentTable", "Table" }, { "radioButtonRepresentDimensionalAnalysis", "Dimensional analysis" },
             { "radioButtonLanguageWordProblems", "Word problems" }, { "radioButtonLanguageConvert", "Non-word problems" },
             { "radioButtonProvideBlank", "Nothing" }, { "radioButtonProvideWorkArea", "Work area to be completed" },
             { "radioButtonProvideFullRepresentation", "Full representation" },
             { "radioButtonSystemCustomary", "Customary" }, { "radioButtonSystemMetric", "Metric" },
             { "radioButtonSystemBoth", "Customary <-> Metric" },
             { "radioButtonSystemBothDecimal", "Customary <-> Metric (decimal)" },
             { "radioButtonComplexityLargerEquivalentRatio", "Solve one step, larger than conversion factor" },
             { "radioButtonComplexitySmallerEquivalentRatio", "Solve one step, smaller than conversion factor" },
             { "radioButton_3", "Solve two step" } })
        EXPECT_EQ(widget<QRadioButton>(d, name)->text(), QLatin1String(text)) << name;
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>> {
             { "checkBoxProvideConversion", "Provide conversion" }, { "checkBoxScenarioLength", "Length" },
             { "checkBoxScenarioWeightMass", "Weight/Mass" }, { "checkBoxScenarioVolume", "Capacity/Volume" },
             { "checkBoxAbbreviations", "Use abbreviations" } })
        EXPECT_EQ(widget<QCheckBox>(d, name)->text(), QLatin1String(text)) << name;

    // A stored set reaches the controls; "None" leaves the provide radios off but keeps their value.
    set.fields = { 2, 1, 1, 0, 1, 0, 1, 0, 0, 1 };
    set.setMultipleChoice(true);
    // The fields were written straight into the set, so this call is what carries them to the
    // controls.
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSystemMetric")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLanguageConvert")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexitySmallerEquivalentRatio")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxProvideConversion")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAbbreviations")->isChecked());
    for (const char* name : { "radioButtonProvideBlank", "radioButtonProvideWorkArea", "radioButtonProvideFullRepresentation" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    // Greyed-out radios must not reset the choice: the 2 from the stored set is still there.
    EXPECT_EQ(d->fields.provide, 2);
    // Choosing a figure brings the provide radios back. It also sets up the later step in which
    // two steps push the table out.
    clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentTable"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isEnabled());

    // The last quantity cannot go: length comes back at once.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioWeightMass"));
    // Weight was the one quantity ticked in the stored set, so unticking it leaves none and forces
    // a replacement.
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioLength")->isChecked());
    EXPECT_EQ(d->fields.scenarioLength, 1);
    EXPECT_EQ(d->fields.scenarioWeightMass, 0);

    // Two steps: the table falls back to "None", the line and the table stay off until one step.
    clickIndicator(widget<QRadioButton>(d, "radioButton_3"));
    // The table was the choice until this click, so "None" being ticked proves the fallback and
    // not a starting value.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentAny")->isChecked());
    EXPECT_EQ(d->fields.representation, ConversionNoRepresentation);
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonRepresentTable")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonRepresentDoubleNumberLine")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityLargerEquivalentRatio"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentTable")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentDoubleNumberLine")->isEnabled());

    // Between the systems the facts are always stated; back in one system the box is free
    // again and stays ticked.
    clickIndicator(widget<QRadioButton>(d, "radioButtonSystemBothDecimal"));
    // The stored set had this box off, so it is the choice of system that ticks it.
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxProvideConversion")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxProvideConversion")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonSystemCustomary"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxProvideConversion")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxProvideConversion")->isChecked());
    // Chosen ahead of the presets: the 3 in each of their expected lists is this choice surviving
    // the button.
    clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentDimensionalAnalysis"));
    // Waits for the samples before the dialog is grabbed, so that the picture does not depend on
    // timing.
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-percents-converting-units-dialog.png")));

    // The presets set units, wording, facts, abbreviations, quantities and steps; the
    // representation, what is provided, the question type and the count stay.
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // In this order each preset differs from the state before it in units or complexity, so a
    // button that does nothing would fail.
    for (const Preset& p : { Preset { "hard", { 0, 2, 0, 1, 0, 1, 1, 1, 3, 2 } },
             Preset { "easy", { 0, 0, 0, 1, 0, 1, 1, 1, 3, 0 } }, Preset { "medium", { 0, 0, 0, 1, 0, 1, 1, 1, 3, 1 } } }) {
        // Moves settings away before the button is pressed. The preset has to undo the bare
        // wording, and from the second round on also the ticked abbreviations, while the provide
        // choice must stay.
        clickIndicator(widget<QRadioButton>(d, "radioButtonProvideBlank"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonLanguageConvert"));
        clickIndicator(widget<QCheckBox>(d, "checkBoxAbbreviations"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(sameFields(d->fields, p.expected)) << p.button << " " << fieldsText(d->fields).toStdString();
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentDimensionalAnalysis")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideBlank")->isChecked()) << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    // Copies the controls back into the set. Medium ran last, so its values are expected here.
    set.optionsFromDialog();
    EXPECT_TRUE(sameFields(set.fields, Fields { 0, 0, 0, 1, 0, 1, 1, 1, 3, 1 })) << fieldsText(set.fields).toStdString();
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(ConvertingUnitsTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 1, 0, 1, 1, 0, 1, 3, 1 };
    // Two numbers come ahead of the fields, which then follow in member order: the choices as
    // four-byte integers, the on/off settings as single bytes. That makes 33 bytes in all.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(1).i32(1).u8(0).u8(1).u8(1).u8(0).u8(1).i32(3).i32(1);
    // The returned record serves as the base for the damaged variants below, which differ only in
    // these last bytes.
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        Fields expected;
    };
    // Out of range values come back in range (an older representation 4 reads as dimensional
    // analysis); no quantity gives length; two steps drop the table; between the systems the
    // facts are stated; any byte but 0 reads as set.
    for (const Clamped& c : {
             // Here 7 comes back as 2, -2 as 0 and 5 as 1. The byte 9 reads as set, three empty
             // quantities turn length on, representation 4 becomes 3 and complexity 9 becomes 2.
             Clamped { Bytes().i32(1).i32(0).i32(7).i32(-2).i32(5).u8(1).u8(9).u8(0).u8(0).u8(0).i32(4).i32(9),
                 { 2, 0, 1, 1, 1, 1, 0, 0, 3, 2 } },
             Clamped { Bytes().i32(1).i32(0).i32(-1).i32(3).i32(0).u8(0).u8(0).u8(1).u8(1).u8(1).i32(2).i32(2),
                 { 0, 3, 0, 1, 0, 1, 1, 1, 0, 2 } },
             Clamped { Bytes().i32(1).i32(0).i32(1).i32(2).i32(0).u8(0).u8(0).u8(0).u8(1).u8(0).i32(1).i32(0),
                 { 1, 2, 0, 1, 0, 0, 1, 0, 1, 0 } },
         }) {
        Generator clamped;
        // Creates the dialog before the load, so that the load has one to fill; the second
        // expectation checks exactly that.
        ASSERT_NE(clamped.dialog(), nullptr);
        // Swaps the end of the good record for the altered one, so everything in front of the
        // fields stays as it was stored.
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(sameFields(clamped.fields, c.expected)) << toHex(c.tail) << " " << fieldsText(clamped.fields).toStdString();
        EXPECT_TRUE(sameFields(clamped.dialog()->fields, c.expected)) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

TEST_F(ConvertingUnitsTopic, DirectionsByRepresentationAndProvide)
{
    Generator set;
    // Rows follow the representation, columns what is provided. The first row repeats one sentence
    // because without a figure the provide setting has no effect on the directions.
    const char* const expected[4][3] = {
        { "Solve each problem.", "Solve each problem.", "Solve each problem." },
        { "For each problem, sketch a double number line to represent the units as equivalent ratios and then solve the problem.",
            "For each problem, complete the double number line to represent the units as equivalent ratios and then solve the problem.",
            "Solve each problem.  A double number line representing the units as equivalent ratios is provided." },
        { "For each problem, create a table to represent the units as equivalent ratios and then solve the problem.",
            "For each problem, complete the table to represent the units as equivalent ratios and then solve the problem.",
            "Solve each problem.  A table representing the units as equivalent ratios is provided." },
        { "Use dimensional analysis to solve each problem.",
            "Use dimensional analysis to solve each problem.  Some work is provided.",
            "Use dimensional analysis to solve each problem.  Most of the work is provided." },
    };
    for (int representation = 0; representation < 4; ++representation) {
        for (int provide = 0; provide < 3; ++provide) {
            // Starting from the defaults each time leaves representation and provide as the only
            // two settings that vary.
            set.fields = kConvertingUnitsTable.defaults();
            set.fields.representation = representation;
            set.fields.provide = provide;
            set.setDirections();
            EXPECT_EQ(set.directions().ToQString(), QLatin1String(expected[representation][provide]))
                << representation << " " << provide;
        }
    }
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Converting Units"));
}

// Every answer follows from the question's own numbers through its stated facts and, by
// the definitions of the units, straight from the given unit to the asked one; the facts
// themselves are right, wrong choices wrong and distinct, the diagrams convert by their own
// numbers.
TEST_F(ConvertingUnitsTopic, SweepAnswersFollowFromTheFactsAndTheDefinitions)
{
    Generator set;
    QList<Fields> combos = sampleSettings(kConvertingUnitsTable, 36, 707);
    // Each unit system with each complexity, as word problems and bare, at least once.
    for (int system = 0; system < 4; ++system)
        for (int complexity = 0; complexity < 3; ++complexity)
            combos << Fields { 1, system, system % 2, 1, complexity % 2, 1, 1, 1, complexity == 2 ? 3 : complexity + 1, complexity };
    // checkQuestion is passed in as the judge; an empty string from it means the question passed.
    sweepQuestions<Generator, Fields>(set, combos, 7071, checkQuestion);
}

// The worked values: 3 feet = 36 inches through 1 foot = 12 inches; between the systems by
// whole numbers only inches and centimeters are exact; under the decimal setting every
// factor is the true one to hundredths (grams to ounces to thousandths), and tons to pounds to ounces is the only customary
// weight in two steps.
TEST_F(ConvertingUnitsTopic, FactorsAndTwoStepRoutesReachTheirExtent)
{
    Generator set;
    // A fixed seed keeps the draws the same from run to run, so the sets collected below do not
    // vary.
    zvSrand(7072);
    QSet<QString> decimalFactors, twoStepWeights;
    set.fields = { 1, UnitsBetweenSystemsDecimal, ConversionBare, 1, 0, 1, 1, 1, 0, ConversionOneStepLarger };
    // No question is accepted into the set, so draws may repeat; 300 of them are made to reach all
    // fourteen factors.
    for (int i = 0; i < 300; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const ReadQuestion r = readQuestion(flatText(q->getQuestion()), ConversionBare);
        ASSERT_TRUE(r.read && r.facts.size() == 1) << flatText(q->getQuestion()).toStdString();
        // The number is written as a reduced fraction: "1 inch = 2.54 centimeters" becomes
        // "inch>centimeter 127/50".
        decimalFactors << QStringLiteral("%1>%2 %3").arg(QLatin1String(r.facts.first().from.unit->singular),
            QLatin1String(r.facts.first().to.unit->singular), r.facts.first().b.text());
    }
    // Comparing whole sets catches both a factor that never turned up and one that should not
    // exist.
    EXPECT_EQ(decimalFactors,
        (QSet<QString> { "foot>meter 3/10", "meter>foot 82/25", "inch>centimeter 127/50", "centimeter>inch 39/100",
            "mile>kilometer 161/100", "kilometer>mile 31/50", "kilogram>pound 11/5", "pound>kilogram 9/20",
            "ounce>gram 567/20", "gram>ounce 7/200", "liter>gallon 13/50", "gallon>liter 379/100", "quart>liter 19/20",
            "liter>quart 53/50" }));

    // Weight is the one quantity left on, so the routes collected are customary weights alone.
    set.fields = { 1, UnitsCustomary, ConversionBare, 1, 0, 0, 1, 0, 0, ConversionTwoSteps };
    for (int i = 0; i < 100; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const ReadQuestion r = readQuestion(flatText(q->getQuestion()), ConversionBare);
        ASSERT_TRUE(r.read && r.facts.size() == 2) << flatText(q->getQuestion()).toStdString();
        twoStepWeights << QStringLiteral("%1>%2>%3").arg(QLatin1String(r.facts.at(0).from.unit->singular),
            QLatin1String(r.facts.at(0).to.unit->singular), QLatin1String(r.facts.at(1).to.unit->singular));
    }
    EXPECT_EQ(twoStepWeights, QSet<QString> { "ton>pound>ounce" });
}

// The questions read as the worked examples do, word for word.
TEST_F(ConvertingUnitsTopic, QuestionsReadAsTheirExamples)
{
    Generator set;
    zvSrand(7073);
    // Captures the number of feet, a single digit, so the answer can be worked out from the text
    // itself.
    static const QRegularExpression bareOneStep(
        QStringLiteral("^1 foot = 12 inches (\\d) feet = _____ inches$"));
    static const QRegularExpression wordOneStep(QStringLiteral(
        "^An? [a-z ]+ is \\d+ yards [a-z]+\\. We know that 1 yard is equivalent to 3 feet\\. What is the [a-z]+ of the [a-z ]+ in feet\\?$"));
    // Not anchored at the start, so the opening sentence is free; everything from its full stop to
    // the end is fixed, with the approximate fact ahead of the exact one.
    static const QRegularExpression wordTwoStepApproximate(QStringLiteral(
        "\\. We know that [\\d,.]+ [a-z ]+ is approximately [\\d,.]+ [a-z ]+\\. We know that [\\d,]+ [a-z ]+ is "
        "equivalent to [\\d,]+ [a-z ]+\\. What is the approximate [a-z ]+ in [a-z ]+\\?$"));
    bool sawBare = false, sawWord = false, sawTwoStep = false;
    // Each round draws one question of each kind, and the loop ends as soon as all three wordings
    // have been seen. The limit of 400 turns a missing wording into a failure instead of an
    // endless run.
    for (int i = 0; i < 400 && !(sawBare && sawWord && sawTwoStep); ++i) {
        set.fields = { 1, UnitsCustomary, ConversionBare, 1, 0, 1, 0, 0, 0, ConversionOneStepLarger };
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QRegularExpressionMatch bare = bareOneStep.match(flatText(q->getQuestion()));
        if (bare.hasMatch()) {
            sawBare = true;
            // With 7 feet in the text the marked choice must read 84.
            EXPECT_EQ(flatText(q->choice(q->answerIndex())), QString::number(12 * bare.captured(1).toInt()));
        }
        // Changes the wording alone, so units and amounts come from the same settings as the bare
        // question.
        set.fields.language = ConversionWordProblems;
        q.reset(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        sawWord = sawWord || wordOneStep.match(flatText(q->getQuestion())).hasMatch();
        set.fields = { 1, UnitsBetweenSystems, ConversionWordProblems, 1, 0, 1, 1, 1, 0, ConversionTwoSteps };
        q.reset(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString text = flatText(q->getQuestion());
        const ReadQuestion r = readQuestion(text, ConversionWordProblems);
        // Questions built on exact facts, such as inches to centimeters, do not say "approximate"
        // and are passed over.
        if (!r.exact) {
            EXPECT_TRUE(wordTwoStepApproximate.match(text).hasMatch()) << text.toStdString();
            sawTwoStep = true;
        }
    }
    EXPECT_TRUE(sawBare);
    EXPECT_TRUE(sawWord);
    EXPECT_TRUE(sawTwoStep);
}

// The signature names the facts, the amounts, the representation and the setting; equal
// questions carry equal signatures and different ones never share; a set that asks for more
// questions than its settings allow ends cleanly.
TEST_F(ConvertingUnitsTopic, SignaturesAndAFullSetEndsCleanly)
{
    Generator set;
    set.fields = { 1, UnitsMetric, ConversionBare, 1, 0, 1, 1, 1, 2, ConversionOneStepLarger };
    QHash<QString, QList<qint32>> seen;
    for (int i = 0; i < 150; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString text = flatText(q->getQuestion());
        const QList<qint32> sig(q->signature().begin(), q->signature().end());
        // For a text not seen before, value returns its second argument, so the comparison holds
        // by itself. It bites when the same text turns up again.
        EXPECT_EQ(seen.value(text, sig), sig) << text.toStdString();
        seen.insert(text, sig);
    }
    // There is one entry for each text, so equal counts mean that no two texts share a signature.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());
    for (const QList<qint32>& sig : seen) {
        EXPECT_EQ(sig.at(0), Generator::kKindCode);
        EXPECT_EQ(sig.at(5), ConversionTable);
        // The setting packs several values into one number. For example, 22103 leaves 11103, which
        // splits into language 1, unit system 1, a hundreds part of 1 and a rest of 3.
        const int setting = sig.at(6) - 11000;
        EXPECT_EQ(setting / 10000, ConversionBare);
        EXPECT_EQ(setting % 10000 / 1000, UnitsMetric);
        EXPECT_LE(setting % 1000 / 100, 2);
        EXPECT_LT(setting % 100, 7);
    }

    // Customary weight in one step: two facts each way, times 2 to 9, make 32 questions.
    set.fields = { 1, UnitsCustomary, ConversionBare, 0, 0, 0, 1, 0, 0, ConversionOneStepLarger };
    zvSrand(7074);
    int made = 0;
    // A null question means the settings have nothing new to offer. The limit of 100 only stops
    // the loop if that never happens.
    for (; made < 100; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        // Accepting is what makes the set run dry: later draws must avoid the questions it already
        // has.
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // Let go only after the set has accepted the question; if the assertion fails first, the
        // unique_ptr still frees it.
        q.release();
    }
    EXPECT_EQ(made, 32);
}

// Amounts smaller than a customary fact must divide it (24 questions at the Medium preset),
// and each quantity has few facts of its own: a short set names what widens the choice.
TEST_F(ConvertingUnitsTopic, AShortSetNamesTheSettingThatWidensIt)
{
    struct Case
    {
        Fields f;
        const char* setting;
    };
    // The first case has all quantities on but small amounts, so the complexity is named. The
    // second has larger amounts but weight alone, so the quantities are named.
    const Case cases[] = {
        { { 0, UnitsCustomary, ConversionWordProblems, 1, 0, 1, 1, 1, 0, ConversionOneStepSmaller },
            "choose \"Solve one step, larger than conversion factor\" under \"Complexity\"" },
        { { 0, UnitsCustomary, ConversionBare, 0, 0, 0, 1, 0, 0, ConversionOneStepLarger },
            "check each of the \"Physical quantities\"" },
        { { 0, UnitsCustomary, ConversionWordProblems, 1, 0, 1, 1, 1, 0, ConversionOneStepLarger }, "" },
    };
    for (const Case& c : cases) {
        Generator set;
        set.fields = c.f;
        EXPECT_EQ(set.widerChoiceSetting(), QString::fromUtf8(c.setting)) << c.setting;
    }
}

TEST_F(ConvertingUnitsTopic, UsualSpaceAfterAndAnsweredSheet)
{
    Generator set;
    zvSrand(7075);
    // The four sets use each unit system once, both wordings, and each kind of figure, with
    // dimensional analysis in one step and in two.
    expectUsualSpaceAndAnsweredSheet(set,
        QList<Fields> { { 1, 0, 0, 1, 0, 1, 1, 1, 1, 0 }, { 0, 1, 1, 1, 1, 1, 1, 1, 2, 1 },
            { 1, 3, 0, 1, 0, 1, 1, 1, 3, 2 }, { 2, 2, 1, 1, 0, 1, 1, 1, 3, 0 } },
        QStringLiteral("generators-percents-converting-units-answered.png"), 2);
}

using ConvertingUnitsPrint = FileWindowTest;

// Sets of each representation printed with their key, to a PDF and pictures beside the test
// program for a person to look at: the directions and the words on the sheet, each answer in
// the key.
TEST_F(ConvertingUnitsPrint, SetsPrintWithTheirAnswersInTheKey)
{
    MainWindow window;
    zvSrand(7076);
    // Each unit system and each representation occurs once; the last set alone is multiple choice.
    const std::pair<Fields, bool> sets[] = { { { 1, 0, 0, 1, 0, 1, 1, 1, 1, 0 }, false },
        { { 2, 1, 1, 1, 1, 1, 1, 1, 2, 1 }, false }, { { 1, 2, 0, 1, 0, 1, 1, 1, 3, 2 }, false },
        { { 0, 3, 1, 1, 0, 1, 1, 1, 0, 0 }, true } };
    QStringList answers;
    for (const auto& [fields, multipleChoice] : sets) {
        // Nothing here deletes the set. It goes to appendGeneratedSet and is still read through
        // this pointer afterwards.
        auto* set = new Generator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 3);
        ASSERT_EQ(set->questionCount(), 3);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            // Keeps the answers of the three sets without multiple choice, nine in all; those of
            // the last set are not looked for in the key.
            if (!multipleChoice)
                answers << flatText(q->choice(q->answerIndex()));
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-percents-converting-units-page"));
    // Splits the printed text, so an answer must be found in the key itself and cannot be
    // satisfied by a number on the worksheet.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    // Line breaks and runs of spaces are folded into one space. The expected directions are
    // treated the same way, since they may wrap in print and contain double spaces.
    const QString sheet = text.left(key).simplified();
    for (const char* directions : { "For each problem, complete the double number line to represent the units as "
                                    "equivalent ratios and then solve the problem.",
             "Use dimensional analysis to solve each problem.  Some work is provided.", "Solve each problem." })
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(directions).simplified())) << directions;
    // The facts of the word problems and the blanks of the bare conversions must both be on the
    // sheet, which shows that both wordings were printed.
    EXPECT_TRUE(sheet.contains(QStringLiteral("We know that"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("_____"))) << sheet.toStdString();
    expectAnswersInKey(text.mid(key), answers);

    // Prints the same document a second time with another mode; the stated facts must appear there
    // as well.
    const QString inContext = printedText(window, 0, 2, QStringLiteral("generators-percents-converting-units-in-context-page"));
    EXPECT_TRUE(inContext.contains(QStringLiteral("We know that")));
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-percents-converting-units-context.png"));
}

} // namespace converting_units_test
