/*
 * Checks the generator that states a quantity as a percent, a decimal, a fraction or a shaded grid
 * and asks for it in other forms. The helpers read a question back from its own text or figure as
 * an exact fraction, then hold the settings and each piece of an answer against that value. The
 * tests drive the generator through its dialog, its stored record, its directions and its built
 * questions; the sweep joins the helpers in a fixed order: given value, settings, right answer,
 * wrong choices. Settings are written as seven values: percent range, decimal places, power-of-ten
 * denominators, given form, then find percent, find decimal and find fraction.
 */
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "figures/MSimplePolygon.h"
#include "generators/percents/MPercentsFractionsDecimalsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <optional>
#include <gtest/gtest.h>

namespace percents_fractions_decimals_test {

using namespace zvtest;
using PfdFields = PercentsFractionsDecimalsFields;

class PercentsFractionsDecimals : public TopicTest
{
};

// Compares the raw bytes, so one differing field is enough to fail. The fields must stay plain
// data without padding for this to mean equality of the settings.
bool pfdSameFields(const PfdFields& a, const PfdFields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A number as the page writes it: "7", "0.00011", "12.3" or "3 / 2"; nothing for any other
// text. The decimal's digits are read exactly, never through a double.
std::optional<ExactRational> pfdNumber(QString text)
{
    // The page writes a fraction with spaces round its slash; dropping them lets one pattern read
    // "3 / 2" and "3/2" alike.
    text.remove(QLatin1Char(' '));
    static const QRegularExpression fraction(QStringLiteral("^(\\d+)/(\\d+)$"));
    static const QRegularExpression decimal(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
    if (const auto m = fraction.match(text); m.hasMatch()) {
        const qint64 d = m.captured(2).toLongLong();
        // "5/0" matches the pattern but is no number, so it is turned away before a fraction is
        // built from it.
        if (d == 0)
            return std::nullopt;
        return ExactRational(m.captured(1).toLongLong(), d);
    }
    // Digits after the point become an integer over a power of ten: "0.00011" has five places, so
    // the scale is 100000 and the result 0 * 100000 + 11 over 100000; "12.3" gives 123 over 10. A
    // whole number has no places and keeps the scale 1.
    if (const auto m = decimal.match(text); m.hasMatch()) {
        const QString places = m.captured(2);
        qint64 scale = 1;
        for (int i = 0; i < places.size(); ++i)
            scale *= 10;
        return ExactRational(m.captured(1).toLongLong() * scale + (places.isEmpty() ? 0 : places.toLongLong()), scale);
    }
    return std::nullopt;
}

// The shaded squares of a grid figure, counted at any depth.
int pfdShadedSquares(const MShape& figure)
{
    int shaded = 0;
    // The walk ends at the first null element. A polygon counts as one shaded square and is not
    // entered; other shapes are searched in turn, so it does not matter how deeply the grid nests
    // its squares.
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        if (dynamic_cast<MSimplePolygon*>(e))
            ++shaded;
        else if (auto* inner = dynamic_cast<MShape*>(e))
            shaded += pfdShadedSquares(*inner);
    }
    return shaded;
}

// Gives the first item of the list that carries a shape, or null when none does; callers have to
// test for null.
MShape* pfdFigure(const MMathList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        if (MMathObject* item = list.itemAt(i); item && item->shape())
            return item->shape();
    }
    return nullptr;
}

// The quantity a question gives, as a fraction of one whole, read from its text or its grid.
std::optional<ExactRational> pfdGivenValue(const PfdFields& f, MExpQuestion& q)
{
    const MMathList& shown = q.getQuestion();
    if (f.givenForm == GivenGrid) {
        const MShape* grid = pfdFigure(shown);
        if (!grid)
            return std::nullopt;
        // The whole is fixed at 100 squares, so 35 shaded squares give 35/100, the same value as
        // 7/20.
        return ExactRational(pfdShadedSquares(*grid), 100);
    }
    QString text = shown.toInputText().ToQString().trimmed();
    const bool percent = text.endsWith(QLatin1Char('%'));
    // The percent sign must be there exactly when a percent is given: a decimal with a sign and a
    // percent without one are both refused.
    if (percent != (f.givenForm == GivenPercent))
        return std::nullopt;
    if (percent)
        text.chop(1);
    const auto value = pfdNumber(text);
    if (!value)
        return std::nullopt;
    // pfdNumber reads decimals and fractions alike, so the slash is what tells whether the
    // question used the form the settings name.
    if (f.givenForm == GivenDecimal && text.contains(QLatin1Char('/')))
        return std::nullopt;
    if (f.givenForm == GivenFraction && !text.contains(QLatin1Char('/')))
        return std::nullopt;
    return percent ? *value / ExactRational(100) : *value;
}

// One is left out, so a whole number would not count as having a power-of-ten denominator. 100000
// is the largest needed: below 1% with one decimal place in the base, 0.011% is 11/100000.
bool pfdPowerOfTen(qint64 d) { return d == 10 || d == 100 || d == 1000 || d == 10000 || d == 100000; }

// What is wrong with an answer list for the value, or nothing: the percent, the decimal and
// the fraction the settings ask for, in that order and separated by commas, each equal to the
// value; the fraction in lowest terms.
QString pfdAnswerFault(const PfdFields& f, const MMathList& answer, const ExactRational& value)
{
    // The comma serves as separator only, since decimals are written with a point. An empty answer
    // still splits into one empty piece, which then fails one of the checks below.
    const QStringList pieces = answer.toInputText().ToQString().split(QLatin1Char(','));
    QStringList forms;
    if (f.findPercent)
        forms << QStringLiteral("percent");
    if (f.findDecimal)
        forms << QStringLiteral("decimal");
    if (f.findFraction)
        forms << QStringLiteral("fraction");
    // The counts must agree before the loop, because each piece is matched with the form at the
    // same index.
    if (pieces.size() != forms.size())
        return QStringLiteral("%1 pieces for %2 forms").arg(pieces.size()).arg(forms.size());
    for (int i = 0; i < pieces.size(); ++i) {
        QString piece = pieces.at(i).trimmed();
        const QString& form = forms.at(i);
        // Tested in both directions: a percent without its sign fails, and so does a decimal or
        // fraction that has one. The sign is then cut off so that the rest reads as a plain
        // number.
        if ((form == QLatin1String("percent")) != piece.endsWith(QLatin1Char('%')))
            return QStringLiteral("\"%1\" is not the %2").arg(piece, form);
        if (form == QLatin1String("percent"))
            piece.chop(1);
        if ((form == QLatin1String("fraction")) != piece.contains(QLatin1Char('/')))
            return QStringLiteral("\"%1\" is not the %2").arg(piece, form);
        // pfdNumber would also take "2" as a number, so the point is asked for separately.
        if (form == QLatin1String("decimal") && !piece.contains(QLatin1Char('.')))
            return QStringLiteral("decimal \"%1\" has no point").arg(piece);
        const auto read = pfdNumber(piece);
        if (!read)
            return QStringLiteral("\"%1\" is no number").arg(piece);
        // Percents are brought to wholes before comparing: "12.3%" reads as 123/10 and becomes
        // 123/1000, which equals a decimal of 0.123.
        const ExactRational inWholes = form == QLatin1String("percent") ? *read / ExactRational(100) : *read;
        if (inWholes != value)
            return QStringLiteral("%1 \"%2\" is not %3").arg(form, piece, value.text());
        // 35/100 has the same value as 7/20 and passes the comparison above, so the written
        // denominator is compared as well: 100 is not 20. This needs value.den to be the reduced
        // denominator. The piece has been read as a number with a slash by now, so a second term
        // exists.
        if (form == QLatin1String("fraction")) {
            const QStringList terms = piece.split(QLatin1Char('/'));
            if (terms.at(1).trimmed().toLongLong() != value.den)
                return QStringLiteral("fraction \"%1\" is not in lowest terms").arg(piece);
        }
    }
    return {};
}

// Whether the value suits the settings: its percent range and decimal places, and whether
// its simplified denominator is a power of ten.
QString pfdValueFault(const PfdFields& f, const ExactRational& value)
{
    const ExactRational percent = value * ExactRational(100);
    // The three ranges leave gaps on purpose of the checks: 0% and exactly 100% fit none of them,
    // while exactly 1% belongs to the middle range.
    if (f.percentRange == 0 && !(percent > ExactRational(0) && percent < ExactRational(1)))
        return QStringLiteral("%1% is not below 1%").arg(percent.text());
    if (f.percentRange == 1 && !(percent >= ExactRational(1) && percent < ExactRational(100)))
        return QStringLiteral("%1% is not from 1% to 100%").arg(percent.text());
    if (f.percentRange == 2 && !(percent > ExactRational(100) && percent < ExactRational(200)))
        return QStringLiteral("%1% is not between 100% and 200%").arg(percent.text());
    // The base value: the percent itself, or a hundred times it below 1%.
    const ExactRational base = f.percentRange == 0 ? percent * ExactRational(100) : percent;
    if (f.percentDecimals == 0 && !base.whole())
        return QStringLiteral("base %1 is not whole").arg(base.text());
    // One decimal place means not whole, but whole after multiplying by ten. For 0.011% the
    // percent is 11/1000 and the base 11/10; ten times that is 11, so it passes, while a base of 7
    // or 1.25 fails.
    if (f.percentDecimals != 0) {
        if (base.whole() || !(base * ExactRational(10)).whole())
            return QStringLiteral("base %1 has not one decimal place").arg(base.text());
        // This can fail only for percents below 1%, as the other ranges already keep the base at 1
        // or more: 0.005% has the base 0.5 and is refused.
        if (base < ExactRational(1))
            return QStringLiteral("base %1 is below 1").arg(base.text());
    }
    // The setting binds both ways. With it on, 35% fails because 7/20 is its simplest form; with
    // it off, 7% fails because 7/100 has a power of ten below.
    if (pfdPowerOfTen(value.den) != (f.denominatorPowerOfTen != 0))
        return QStringLiteral("denominator %1 against the power-of-ten setting").arg(value.den);
    return {};
}

// Reaches the lists a build fills.
class PfdProbe : public MPercentsFractionsDecimalsGenerator
{
public:
    const MMathList& shown() const { return m_questionContent; }
    // Not const, so that a test can empty the list between two builds.
    MMathList& answer() { return m_answerContent; }
};

TEST_F(PercentsFractionsDecimals, DialogPresetsEnablingAndTheFindBoxesNeverEmpty)
{
    MPercentsFractionsDecimalsGenerator set;
    MPercentsFractionsDecimalsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Relating Percents, Fractions, and Decimals"));
    EXPECT_TRUE(pfdSameFields(d->fields, PfdFields { 1, 0, 1, 0, 0, 1, 1 }));
    showAndExpose(d);
    // The percent is the given form at first, so it cannot also be asked for.
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxFindPercent")->isEnabled());
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxDenominatorPowerOfTen")->text(),
        QStringLiteral("Simplified fraction denominators are powers of 10"));

    // The grid shows whole percents up to 100% only; other forms give the choices back.
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercentGreaterThan100"));
    // Both choices the grid forbids are made first, so the click on the grid has to move them back
    // as well as disable them.
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercentsDecimal"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonGivenGrid"));
    for (const char* name : { "radioButtonPercentLessThan1", "radioButtonPercentGreaterThan100", "radioButtonPercentsDecimal" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercent1To100")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercentsIntegers")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxFindPercent")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonGivenDecimal"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercentLessThan1")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercentsDecimal")->isEnabled());
    // Leaving the grid enables the choices again but does not restore the earlier selection: the
    // range stays at 1% to 100%.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercent1To100")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxFindDecimal")->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxFindDecimal")->isChecked());
    // Only the fraction is left to find: the decimal was dropped when it became the given form,
    // and the percent, though enabled again, was never checked.
    EXPECT_TRUE(pfdSameFields(d->fields, PfdFields { 1, 0, 1, 1, 0, 0, 1 }));

    // Clearing the last find box brings back "Percent", or "Decimal" when a percent is given.
    clickIndicator(widget<QCheckBox>(d, "checkBoxFindFraction"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxFindPercent")->isChecked());
    EXPECT_EQ(d->fields.findPercent, 1);
    EXPECT_EQ(d->fields.findFraction, 0);
    clickIndicator(widget<QRadioButton>(d, "radioButtonGivenPercent"));
    // Giving a percent takes away the one form still asked for, so the dialog must check another
    // box by itself.
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxFindPercent")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxFindDecimal")->isChecked());
    EXPECT_TRUE(pfdSameFields(d->fields, PfdFields { 1, 0, 1, 0, 0, 1, 0 }));

    struct Preset
    {
        const char* button;
        PfdFields expected;
        const char* directions;
    };
    for (const Preset& p : { Preset { "hard", { 1, 0, 0, 2, 1, 1, 0 }, "Write each fraction as a percent and a decimal." },
             Preset { "medium", { 1, 0, 1, 2, 1, 1, 0 }, "Write each fraction as a percent and a decimal." },
             Preset { "easy", { 1, 0, 1, 0, 0, 1, 1 }, "Write each percent as a decimal and a fraction." } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(pfdSameFields(d->fields, p.expected)) << p.button;
        // The directions are built from the generator's own fields, so the dialog's choices have
        // to be copied over before setDirections.
        set.optionsFromDialog();
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(p.directions)) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked()) << "no preset touches the question type";
    EXPECT_TRUE(waitForSamplesOf(d));
}

// A stored combination the rules forbid is set right once the dialog shows it.
TEST_F(PercentsFractionsDecimals, DialogShownForALoadedSetAppliesTheRules)
{
    MPercentsFractionsDecimalsGenerator set;
    MPercentsFractionsDecimalsOptions* d = set.dialog();
    set.fields = { 0, 1, 1, 3, 0, 0, 0 };
    set.optionsToDialog();
    showAndExpose(d);
    // Runs the dialog's rules on the stored values. A grid below 1% with one decimal place and
    // nothing to find becomes whole percents from 1% to 100%, with the percent to find.
    d->optionsChanged();
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercent1To100")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPercentsIntegers")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxFindPercent")->isChecked());
    EXPECT_TRUE(pfdSameFields(d->fields, PfdFields { 1, 0, 1, 3, 1, 0, 0 }));
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(PercentsFractionsDecimals, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MPercentsFractionsDecimalsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 0, 1, 1, 0, 1 };
    // The record's tail: two integers, then the seven settings in field order, with the
    // power-of-ten setting and the three find settings as single bytes and the rest as 32-bit
    // integers.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(1).u8(0).i32(1).u8(1).u8(0).u8(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray stored;
        PfdFields expected;
    };
    // In the first case range 7 becomes 2, places -3 become 0 and given form -1 becomes 0, a
    // percent. The stored wish to find the percent is then dropped, which leaves nothing to find,
    // so the decimal is turned on.
    const Case cases[] = {
        // Out of range: clamped, any byte but 0 reads as set.
        { Bytes().i32(1).i32(0).i32(7).i32(-3).u8(2).i32(-1).u8(5).u8(0).u8(0), { 2, 0, 1, 0, 0, 1, 0 } },
        // A grid below 1% with more places and nothing to find: the grid's own settings.
        { Bytes().i32(1).i32(0).i32(0).i32(1).u8(1).i32(9).u8(0).u8(0).u8(0), { 1, 0, 1, 3, 1, 0, 0 } },
        // A given form is never asked for.
        { Bytes().i32(0).i32(0).i32(1).i32(0).u8(1).i32(2).u8(0).u8(1).u8(1), { 1, 0, 1, 2, 0, 1, 0 } },
    };
    for (const Case& c : cases) {
        MPercentsFractionsDecimalsGenerator loaded;
        // The golden record's head is kept and its tail replaced, so each case differs from a good
        // record in the settings alone.
        loadSet(loaded, withTail(record, tail.size(), c.stored));
        EXPECT_TRUE(pfdSameFields(loaded.fields, c.expected)) << toHex(c.stored);
    }
    expectNewerAndCutRecordsRefused<MPercentsFractionsDecimalsGenerator>(record, tail);
}

TEST_F(PercentsFractionsDecimals, DirectionsFollowTheGivenFormAndTheFormsToFind)
{
    MPercentsFractionsDecimalsGenerator set;
    struct Case
    {
        PfdFields f;
        const char* directions;
    };
    // Two forms are joined by "and", three by commas as well. The last case has nothing to find, a
    // state the dialog and the loader do not leave; the directions then name the fraction.
    const Case cases[] = {
        { { 1, 0, 1, 1, 1, 0, 1 }, "Write each decimal as a percent and a fraction." },
        { { 1, 0, 1, 2, 1, 0, 0 }, "Write each fraction as a percent." },
        { { 1, 0, 1, 3, 1, 1, 1 }, "Find the shaded region and write it as a percent, a decimal, and a fraction." },
        { { 1, 0, 1, 0, 0, 1, 0 }, "Write each percent as a decimal." },
        { { 1, 0, 1, 0, 0, 0, 1 }, "Write each percent as a fraction." },
        { { 1, 0, 1, 3, 0, 0, 0 }, "Find the shaded region and write it as a fraction." },
    };
    for (const Case& c : cases) {
        set.fields = c.f;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Relating Percents, Fractions, and Decimals"));
    }
}

// Every answer is the given quantity in each form asked for, read from the question's own
// text or grid and worked in exact fractions here; the quantity suits the settings; the
// wrong choices are other quantities, all different.
TEST_F(PercentsFractionsDecimals, SweepAnswersAreTheGivenQuantityInEveryFormAsked)
{
    MPercentsFractionsDecimalsGenerator set;
    QList<PfdFields> combos = sampleSettings(kPercentsFractionsDecimalsTable, 24, 709);
    // Each given form with each range at least once, in both decimal-place settings.
    for (qint32 range : { 0, 1, 2 })
        for (qint32 places : { 0, 1 })
            for (qint32 power : { 0, 1 }) {
                // These twelve settings all give a percent and ask for the decimal and the
                // fraction; the clamp brings each to a combination the rules allow. The other
                // given forms come from the sampled settings and the two grids added after the
                // loops.
                PfdFields f { range, places, power, 0, 0, 1, 1 };
                kPercentsFractionsDecimalsTable.clamp(f);
                combos << f;
            }
    combos << PfdFields { 1, 0, 1, 3, 1, 1, 1 } << PfdFields { 1, 0, 0, 3, 1, 0, 1 };
    sweepQuestions<MPercentsFractionsDecimalsGenerator, PfdFields>(set, combos, 70901,
        [](const PfdFields& f, MExpQuestion& q) -> QString {
            const auto given = pfdGivenValue(f, q);
            if (!given)
                return QStringLiteral("the given quantity cannot be read");
            if (const QString fault = pfdValueFault(f, *given); !fault.isEmpty())
                return fault;
            if (const QString fault = pfdAnswerFault(f, q.choice(q.answerIndex()), *given); !fault.isEmpty())
                return QStringLiteral("answer: ") + fault;
            if (f.givenForm == GivenGrid) {
                const QString described = spokenTexts(q);
                // Taking the numerator works because the value times 100 is a whole number in
                // lowest terms: 7/20 gives 35/1, so 35 squares.
                const auto shaded = (*given * ExactRational(100)).num;
                if (!described.contains(QStringLiteral("A 10 by 10 grid of 100 squares with %1 square%2 shaded.")
                                            .arg(shaded)
                                            .arg(shaded == 1 ? "" : "s")))
                    return QStringLiteral("the grid's description does not count its squares");
            }
            const int count = q.choiceCount();
            if (const QString distinct = choicesDistinct(q, count); !distinct.isEmpty())
                return distinct;
            for (int i = 0; i < count; ++i) {
                if (i == q.answerIndex())
                    continue;
                // A wrong choice has no known value, so its first piece supplies one; the check at
                // the end of the loop then demands that its other pieces agree with it.
                const QString first = q.choice(i).toInputText().ToQString().split(QLatin1Char(',')).first().trimmed();
                QString number = first;
                if (number.endsWith(QLatin1Char('%')))
                    number.chop(1);
                const auto other = pfdNumber(number);
                if (!other)
                    return QStringLiteral("wrong choice %1 \"%2\" cannot be read").arg(i).arg(first);
                const ExactRational value = first.endsWith(QLatin1Char('%')) ? *other / ExactRational(100) : *other;
                // Choices with different texts could still name one quantity, so the values are
                // compared as well.
                if (value == *given)
                    return QStringLiteral("wrong choice %1 is the answer's value").arg(i);
                if (const QString fault = pfdAnswerFault(f, q.choice(i), value); !fault.isEmpty())
                    return QStringLiteral("wrong choice %1: ").arg(i) + fault;
            }
            return {};
        });
}

// The defaults draw whole percents whose fraction has a power-of-ten denominator (7%, 30%),
// never 35% or 50%; without powers of ten it is the other way round.
TEST_F(PercentsFractionsDecimals, PowerOfTenDenominatorsDecideWhichPercentsAppear)
{
    PfdProbe set;
    // From 1% to 99%, 44 whole percents simplify to a denominator of 10 or 100: the 40 with no
    // factor in common with 100, and 10, 30, 70 and 90. The other 55 belong to the second round.
    for (qint32 power : { 1, 0 }) {
        set.fields = { 1, 0, power, 0, 0, 1, 1 };
        zvSrand(71 + power);
        QSet<QString> answers;
        for (int i = 0; i < 400; ++i) {
            set.buildQuestion(true);
            ASSERT_FALSE(set.restartRequested());
            answers.insert(set.answer().toInputText().ToQString().remove(QLatin1Char(' ')));
            // Emptied after each build, so that the next text holds one answer and not two run
            // together.
            set.answer().clear();
        }
        // Each text is expected in one round and must be missing in the other, so a setting that
        // was ignored would fail in either round.
        EXPECT_EQ(answers.contains(QStringLiteral("0.07,7/100")), power == 1);
        EXPECT_EQ(answers.contains(QStringLiteral("0.3,3/10")), power == 1);
        EXPECT_EQ(answers.contains(QStringLiteral("0.35,7/20")), power == 0);
        EXPECT_EQ(answers.contains(QStringLiteral("0.5,1/2")), power == 0);
    }
}

// A build for a wrong choice fills the answer only.
TEST_F(PercentsFractionsDecimals, AnswerOnlyBuildsLeaveTheQuestionEmpty)
{
    PfdProbe set;
    set.fields = { 2, 1, 0, 2, 1, 1, 0 };
    zvSrand(5);
    set.buildQuestion(true);
    EXPECT_FALSE(set.restartRequested());
    EXPECT_EQ(set.shown().count(), 0);
    EXPECT_EQ(set.answer().count(), 4) << "percent, its sign, a comma and the decimal";
}

TEST_F(PercentsFractionsDecimals, SameValueSameSignatureUsualSpaceAndAnsweredSheet)
{
    MPercentsFractionsDecimalsGenerator set;
    set.fields = { 1, 0, 1, 2, 1, 0, 0 };
    zvSrand(17);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 200, seen);
    EXPECT_GT(seen.size(), 20);
    // As many signatures as texts: two different questions must not share one, or the second would
    // pass for a repeat of the first.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    expectUsualSpaceAndAnsweredSheet(set,
        QList<PfdFields> { { 1, 0, 1, 0, 0, 1, 1 }, { 0, 1, 1, 1, 1, 0, 1 }, { 2, 1, 0, 2, 1, 1, 0 },
            { 1, 0, 1, 3, 1, 1, 1 } },
        QStringLiteral("percents-fractions-decimals-sheet.png"));
}

} // namespace percents_fractions_decimals_test
