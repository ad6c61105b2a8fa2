/*
 * Builds questions that show one box-and-whiskers plot and ask for a value, a difference, a
 * percent or a count that can be read from it. makeQuestion runs the steps: buildBoxPlotQuestion
 * draws data until a plot is readable, then makeQuestionTextAndAnswer writes the text and the
 * right answer. That step also leaves the five-number summary, the unit and the people count in
 * members, which makeWrongChoice reads, so wrong choices can only be made after it. The loops that
 * draw data, plots and wrong choices are capped, and running out of tries makes makeQuestion
 * return null.
 */
#include "generators/statistics/topics/MInterpretingBoxPlotsGenerator.h"

#include "core/model/ArchiveChecks.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/frame/TopicSpacing.h"
#include "generators/statistics/charts/MBoxWhiskersPlot.h"
#include "generators/statistics/data/RealWorldDataCatalogue.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <algorithm>
#include <memory>

ZV_IMPLEMENT_SERIAL(MInterpretingBoxPlotsGenerator, "CObject", 1)

namespace {

using Generator = MInterpretingBoxPlotsGenerator;

// The data topics in drawing order.
constexpr Generator::DataTopic kDataTopics[] = { Generator::HeightsTopic, Generator::TestScoresTopic,
    Generator::RaceTimesTopic, Generator::HitsTopic, Generator::ShoeSizesTopic, Generator::BooksTopic,
    Generator::PushUpsTopic, Generator::CupsOfWaterTopic };

// The wording of one data topic. The percent and count questions come in six forms, by
// comparison kind: 0; 1; 2, 4 and 6; 3, 5 and 7; 8; 9. A topic with a unit place writes
// "%d %s" for the threshold and its unit.
struct BoxPlotTopicTexts
{
    // Matched by textsOf against the id of the loaded data set.
    int topic;
    const char* summaryNoun;
    const char* plural;
    // The two clauses and valueNoun complete the sentence of approximateQuartileText, as in
    // "Approximately 25% of students read more than what number of books?"
    const char* upperClause;
    const char* lowerClause;
    const char* valueNoun;
    // Has to agree with the forms of the row: when true, percentText and countText pass the unit
    // as one more argument, which each form must take with a %s after its %d.
    bool unitPlace;
    const char* percentForms[6];
    const char* countIntroduction;
    // Each form opens with a %s for the finished introduction sentence, so the people count is
    // already in the text before the threshold is filled in.
    const char* countForms[6];
};

// The last row, shoe sizes, is the wording of any other id.
const BoxPlotTopicTexts kTopicTexts[] = {
    { Generator::BooksTopic, "number of books read", "books read", "students read more than",
        "students read fewer than", "number of books", false,
        { "What percent of students read fewer than %d books?", "What percent of students read more than %d books?",
            "Approximately, what percent of students read fewer than %d books?",
            "Approximately, what percent of students read more than %d books?",
            "What percent of students read no more than %d books?", "What percent of students read at least %d books?" },
        "%d students reported how many books they read during the summer.",
        { "%s  How many students read fewer than %d books?", "%s  How many students read more than %d books?",
            "%s  Approximately, how many students read fewer than %d books?",
            "%s  Approximately, how many students read more than %d books?",
            "%s  How many students read no more than %d books?", "%s  How many students read at least %d books?" } },
    { Generator::PushUpsTopic, "number of push-ups completed", "push-ups completed", "athletes completed more than",
        "athletes completed fewer than", "number of push-ups", false,
        { "What percent of athletes completed fewer than %d push-ups?",
            "What percent of athletes completed more than %d push-ups?",
            "Approximately, what percent of athletes completed fewer than %d push-ups?",
            "Approximately, what percent of athletes completed more than %d push-ups?",
            "What percent of athletes completed no more than %d push-ups?",
            "What percent of athletes completed at least %d push-ups?" },
        "%d athletes did push-ups.",
        { "%s  How many athletes completed fewer than %d push-ups?",
            "%s  How many athletes completed more than %d push-ups?",
            "%s  Approximately, how many athletes completed fewer than %d push-ups?",
            "%s  Approximately, how many athletes completed more than %d push-ups?",
            "%s  How many athletes completed no more than %d push-ups?",
            "%s  How many athletes completed at least %d push-ups?" } },
    { Generator::CupsOfWaterTopic, "number of cups of water drunk", "cups of water drunk", "people drank more than",
        "people drank fewer than", "number of cups of water", false,
        { "What percent of people drank fewer than %d cups of water?",
            "What percent of people drank more than %d cups of water?",
            "Approximately, what percent of people drank fewer than %d cups of water?",
            "Approximately, what percent of people drank more than %d cups of water?",
            "What percent of people drank no more than %d cups of water?",
            "What percent of people drank at least %d cups of water?" },
        "%d people reported how many cups of water they drank last week.",
        { "%s  How many people drank fewer than %d cups of water?",
            "%s  How many people drank more than %d cups of water?",
            "%s  Approximately, how many people drank fewer than %d cups of water?",
            "%s  Approximately, how many people drank more than %d cups of water?",
            "%s  How many people drank no more than %d cups of water?",
            "%s  How many people drank at least %d cups of water?" } },
    { Generator::HeightsTopic, "height", "heights", "men are taller than", "men are shorter than", "height", true,
        { "What percent of men are shorter than %d %s?", "What percent of men are taller than %d %s?",
            "Approximately, what percent of men are shorter than %d %s?",
            "Approximately, what percent of men are taller than %d %s?", "What percent of men are no taller than %d %s?",
            "What percent of men are at least %d %s tall?" },
        "The heights of %d men were measured.",
        { "%s  How many men are shorter than %d %s?", "%s  How many men are taller than %d %s?",
            "%s  Approximately, how many men are shorter than %d %s?",
            "%s  Approximately, how many men are taller than %d %s?", "%s  How many men are no taller than %d %s?",
            "%s  How many men are at least %d %s tall?" } },
    { Generator::TestScoresTopic, "test score", "test scores", "students scored above", "students scored below",
        "score", false,
        { "What percent of students scored below %d?", "What percent of students scored above %d?",
            "Approximately, what percent of students scored below %d?",
            "Approximately, what percent of students scored above %d?", "What percent of students scored %d or below?",
            "What percent of students scored %d or above?" },
        "%d students took a standardized test.",
        { "%s  How many students scored below %d?", "%s  How many students scored above %d?",
            "%s  Approximately, how many students scored below %d?",
            "%s  Approximately, how many students scored above %d?", "%s  How many students scored %d or below?",
            "%s  How many students scored %d or above?" } },
    { Generator::RaceTimesTopic, "time", "times", "runners finished in over", "runners finished in under", "time", true,
        { "What percent of runners finished in under %d %s?", "What percent of runners finished in over %d %s?",
            "Approximately, what percent of runners finished in under %d %s?",
            "Approximately, what percent of runners finished in over %d %s?",
            "What percent of runners finished in %d %s or under?", "What percent of runners finished in %d %s or over?" },
        "%d runners competed in a race.",
        { "%s  How many runners finished in under %d %s?", "%s  How many runners finished in over %d %s?",
            "%s  Approximately, how many runners finished in under %d %s?",
            "%s  Approximately, how many runners finished in over %d %s?",
            "%s  How many runners finished in %d %s or under?", "%s  How many runners finished in %d %s or over?" } },
    { Generator::HitsTopic, "number of hits", "hits", "rounds had more than", "rounds had fewer than", "number of hits",
        false,
        { "What percent of rounds had fewer than %d hits?", "What percent of rounds had more than %d hits?",
            "Approximately, what percent of rounds had fewer than %d hits?",
            "Approximately, what percent of rounds had more than %d hits?", "What percent of rounds had %d or fewer hits?",
            "What percent of rounds had %d or more hits?" },
        "%d rounds of hacky sack were played.",
        { "%s  How many rounds had fewer than %d hits?", "%s  How many rounds had more than %d hits?",
            "%s  Approximately, how many rounds had fewer than %d hits?",
            "%s  Approximately, how many rounds had more than %d hits?", "%s  How many rounds had %d or fewer hits?",
            "%s  How many rounds had %d or more hits?" } },
    { Generator::ShoeSizesTopic, "shoe size", "shoe sizes", "women wear shoes larger than",
        "women wear shoes smaller than", "size", false,
        { "What percent of women wear shoes of size smaller than %d?",
            "What percent of women wear shoes of size larger than %d?",
            "Approximately, what percent of women wear shoes of size smaller than %d?",
            "Approximately, what percent of women wear shoes of size larger than %d?",
            "What percent of women wear shoes of size %d or smaller?",
            "What percent of women wear shoes of size %d or larger?" },
        "The shoe sizes of %d women were recorded.",
        { "%s  How many women wear shoes of size smaller than %d?", "%s  How many women wear shoes of size larger than %d?",
            "%s  Approximately, how many women wear shoes of size smaller than %d?",
            "%s  Approximately, how many women wear shoes of size larger than %d?",
            "%s  How many women wear shoes of size %d or smaller?", "%s  How many women wear shoes of size %d or larger?" } },
};

const BoxPlotTopicTexts& textsOf(int topic)
{
    for (const BoxPlotTopicTexts& row : kTopicTexts) {
        if (row.topic == topic)
            return row;
    }
    // The fallback goes by position, so a row added after shoe sizes would become the wording of
    // unlisted ids.
    return kTopicTexts[std::size(kTopicTexts) - 1];
}

// The form of a comparison kind among the six each topic words.
int comparisonForm(int kind)
{
    // Kinds 2 to 7 compare with a quartile or the median and get the "Approximately" forms; kinds
    // 0, 1, 8 and 9 compare with an extreme, where the share is exactly 0 or 100 percent.
    static constexpr int kForms[10] = { 0, 1, 2, 3, 2, 3, 2, 3, 4, 5 };
    return kForms[std::clamp(kind, 0, 9)];
}

// What each comparison kind compares with (an index of the five-number summary) and the
// percent of the data it answers.
struct Comparison
{
    int summaryIndex;
    int percent;
};
// Indexed by the same kind as kForms, and the two must change together. Kind 3 has the form "more
// than" and compares with index 3, the third quartile, so 25 percent lie beyond it; kind 7 has the
// same form with index 1, the first quartile, which gives 75.
constexpr Comparison kComparisons[10] = { { 0, 0 }, { 4, 0 }, { 1, 25 }, { 3, 25 }, { 2, 50 }, { 2, 50 }, { 3, 75 },
    { 1, 75 }, { 4, 100 }, { 0, 100 } };

// The first value whose chance succeeds, in order; the last value when none does.
template <size_t N> int cascade(const std::array<int, N>& values, const std::array<int, N - 1>& percents)
{
    // Each percent applies only when all earlier values were passed over, so rising percents even
    // out the odds. With 20, 25, 33 and 50 the first value has 20 percent, the second 25 percent
    // of the remaining 80, again 20, and all five come out at about one in five.
    for (size_t i = 0; i + 1 < N; ++i) {
        if (randomChance(percents[i]))
            return values[i];
    }
    return values[N - 1];
}

// Sorted values a plot can show well and a question can ask about: no outliers, nothing near
// zero, a range the line can spread out, whole quartiles and no quartile on an extreme.
bool suitsBoxPlot(const MStatisticsData& sorted)
{
    // Reading the extremes from the two ends needs a list that is sorted and not empty;
    // drawBoxPlotData sorts just before it calls this.
    const double minimum = sorted.at(0);
    const double maximum = sorted.at(sorted.count() - 1);
    const double range = maximum - minimum;
    // The values arrive rounded to whole numbers, so a minimum of 1 is refused and 2 is the least
    // that passes. Ranges of exactly 8 and 24 are both accepted.
    if (minimum < 1.1 || range < 8 || range > 24)
        return false;
    const double q1 = MStatisticsData::quartileOfSorted(1, sorted);
    const double median = MStatisticsData::quartileOfSorted(2, sorted);
    const double q3 = MStatisticsData::quartileOfSorted(3, sorted);
    // Whole data can still have a quartile halfway between two values: with 22 values whose middle
    // two are 14 and 15 the median is 14.5. Such a set is refused because the answers are written
    // as whole numbers.
    if (!isNearlyInteger(q1, 400) || !isNearlyInteger(median, 400) || !isNearlyInteger(q3, 400))
        return false;
    // Marks that coincide cannot be told apart on the plot; a third quartile equal to the maximum,
    // for example, leaves no upper whisker.
    if (nearlyEqual(q1, minimum) || nearlyEqual(median, q3) || nearlyEqual(q3, maximum))
        return false;
    return sorted.outliersBeyondFences(true, q1, q3).isEmpty();
}

MMathList numberList(int value)
{
    return MMathList(MMathObject(MExpression(value)));
}

MMathList percentList(int percent)
{
    MMathList list = numberList(percent);
    list.append(MMathObject("%"));
    return list;
}

} // namespace

MInterpretingBoxPlotsGenerator::MInterpretingBoxPlotsGenerator() : MOnePassTopicGenerator(kInterpretingBoxPlotsTable)
{
    // The first question made replaces both.
    setGeneratedDirections(CString("DIRECTIONS NOT SET"));
    setDescription(CString("DESCRIPTION NOT SET"));
}

// Returns a new question that the caller owns, or null when the data, the plot or one of the wrong
// choices could not be made. A null result can still leave the members of this generator changed.
MExpQuestion* MInterpretingBoxPlotsGenerator::makeQuestion()
{
    clearCandidates();
    // The signature is written only at the end of a successful build, so clearing it here keeps
    // the numbers of the previous question from outliving a failed one.
    std::fill(std::begin(m_signatureInts), std::end(m_signatureInts), 0);
    if (!buildBoxPlotQuestion())
        return nullptr;

    auto q = std::make_unique<MExpQuestion>();
    const bool multipleChoice = answerType() != 0;
    q->setAnswerFormat(multipleChoice ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
    q->setChoicesShown(theGlobalObject.preferences.NumChoices.load());
    q->setAnswersRevealed(answersRevealed());
    const qint32* s = m_signatureInts;
    // Read after the build, which fills all six numbers: the first is fixed and the other five
    // summarize the data.
    q->setSignature(kKindCode, s[0], s[1], s[2], s[3], s[4], s[5]);
    setDescription(CString("Interpreting Box Plots"));
    setGeneratedDirections(CString("For each problem, use the box plot to answer the question."));

    q->setQuestion(m_questionContent);
    // The right answer takes place 0 before any wrong choice is tried and stays there until the
    // shuffle at the end.
    q->setChoice(0, m_answerContent, true);
    // The choices are filled in both formats, so a free-response set can become multiple
    // choice later.
    for (int place = 1; place < MExpQuestion::kChoicePlaces; ++place) {
        bool placed = false;
        // makeWrongChoice draws at random and can return the right answer or a value used before,
        // so a choice that setChoice turns down is replaced by a new draw, up to the cap.
        for (int attempt = 0; attempt < kWrongChoiceCap && !placed; ++attempt)
            placed = q->setChoice(place, makeWrongChoice(), false);
        // One place left unfilled gives up the whole question; the unique_ptr then deletes the
        // partly filled object.
        if (!placed)
            return nullptr;
    }

    // The space depends on the format and on the answer, so it is worked out once the answer
    // exists, and it is set on both the generator and the question.
    const int space = standardSpaceAfter(multipleChoice, nullptr, m_answerContent);
    setSpaceAfter(space);
    q->setSpaceAfter(space);
    // Comes last because the loop above relies on the right answer being in place 0.
    q->shuffleChoices(true);
    return q.release();
}

bool MInterpretingBoxPlotsGenerator::drawBoxPlotData()
{
    // The count and the topic are drawn once, before the loop, so every retry looks for other
    // values of the same topic and size.
    const int count = randomInt(21, 23);
    const int topic = kDataTopics[randomInt(0, 7)];
    for (int draw = 0; draw < kDataDrawCap; ++draw) {
        // Topics numbered below kFirstCountSet are loaded as ordinary sets, the others as count
        // sets.
        const bool loaded =
            topic < kFirstCountSet ? m_data.chooseSet(count, 0, topic) : m_data.chooseCountSet(count, topic);
        // A failed load ends the search at once instead of using up the remaining draws, and the
        // function then reports failure.
        if (!loaded)
            break;
        // Rounding has to come before the test, since it can move the quartiles and the range; the
        // test must see the values that the plot and the answers use.
        m_data.m_data.roundAll(1);
        // Sorted before the checks rather than after: they then read the quartiles in place.
        m_data.sortByValue();
        if (suitsBoxPlot(m_data.m_data))
            return true;
    }
    // Drops the last refused set, so that a failed draw leaves no data behind.
    m_data.clear();
    return false;
}

bool MInterpretingBoxPlotsGenerator::buildBoxPlotQuestion()
{
    bool readable = false;
    for (int draw = 0; draw < kPlotDrawCap && !readable; ++draw) {
        // A failed data draw ends the build immediately; only a plot that does not build or is
        // crowded moves on to the next of the kPlotDrawCap tries.
        if (!drawBoxPlotData())
            return false;
        // The plot is given a pointer to the member data, which the next draw overwrites, so each
        // pass makes its own plot and finishes with it before drawing again.
        MBoxWhiskersPlot plot(&m_data.m_data);
        plot.title = m_data.quantityTitle();
        plot.widthInches = 5.0;
        // The crowding flag is looked at only after build has succeeded. The loop stops at the
        // first readable plot, so m_data still holds the plotted set when the text is written.
        readable = plot.build() && !plot.crowded;
        if (readable)
            m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(plot)));
    }
    if (!readable)
        return false;

    CString text;
    makeQuestionTextAndAnswer(fields.complexity, text, m_answerContent);
    // Kept for makeWrongChoice, so that the wrong choices are of the same kind as the answer just
    // written.
    m_complexity = fields.complexity;
    MMathList wrapped;
    // The text is broken to the page's drawing width first, and its lines are then added one by
    // one below the plot.
    wrapped.setText(text, theGlobalObject.document().pageDrawingWidth(), nullptr);
    const int lines = wrapped.lineCount();
    for (int i = 0; i < lines; ++i)
        m_questionContent.appendLine(*wrapped.line(i));

    int summary[5] {};
    m_data.m_data.summarySignature(summary[0], summary[1], summary[2], summary[3], summary[4]);
    m_signatureInts[0] = 3;
    // Fills places 1 to 5, after the fixed number in place 0.
    std::copy(std::begin(summary), std::end(summary), m_signatureInts + 1);
    return true;
}

// A topic without a unit gives the bare number. With minutes, 1 gives "1 minute" and 12 gives "12
// minutes".
MMathList MInterpretingBoxPlotsGenerator::valueWithUnit(int value) const
{
    MMathList list = numberList(value);
    if (!m_unitText.IsEmpty()) {
        list.append(MMathObject(" "));
        list.append(MMathObject(value == 1 || value == -1 ? m_unitSingular : m_unitText));
    }
    return list;
}

// Picks one question of the given complexity and writes its text and answer from the same random
// index, so the two agree. Complexities 0 to 3 ask for a summary value, a range, a quartile and a
// percent; any other value asks for a number of people.
void MInterpretingBoxPlotsGenerator::makeQuestionTextAndAnswer(int complexity, CString& text, MMathList& answer)
{
    const MStatisticsData& values = m_data.m_data;
    // Rounding changes nothing of substance here, because suitsBoxPlot accepts only whole
    // quartiles and the data itself is already whole. The order, minimum to maximum, is the one
    // that the indexes in kComparisons and the question texts count on.
    m_summary = { roundToInt(values.minimum()), roundToInt(values.quartile(1)), roundToInt(values.median()),
        roundToInt(values.quartile(3)), roundToInt(values.maximum()) };
    const int topic = m_data.m_nSetId;
    // Most topics set no unit below, so without this a question about hits could inherit "minutes"
    // from an earlier one about race times.
    m_unitText = CString();
    m_unitSingular = CString();
    const auto units = [this](const char* one, const char* many) {
        m_unitSingular = CString(one);
        m_unitText = CString(many);
    };
    // Heights can be labelled in either unit, so the label of the loaded set decides, not the
    // topic alone.
    if (topic == HeightsTopic && m_data.m_strValueLabel == "Centimeters")
        units("centimeter", "centimeters");
    else if (topic == HeightsTopic && m_data.m_strValueLabel == "Inches")
        units("inch", "inches");
    else if (topic == RaceTimesTopic)
        units("minute", "minutes");

    switch (complexity) {
    case 0: {
        const int k = randomInt(0, 4);
        answer = valueWithUnit(m_summary[k]);
        text = fiveNumberText(k, topic);
        break;
    }
    case 1: {
        const int k = randomInt(0, 1);
        // For a summary of 4, 8, 12, 15 and 20, the range is 20 - 4 = 16 and the interquartile
        // range is 15 - 8 = 7.
        answer = valueWithUnit(k == 0 ? m_summary[4] - m_summary[0] : m_summary[3] - m_summary[1]);
        text = rangeText(k, topic);
        break;
    }
    case 2: {
        const int k = randomInt(0, 2);
        // k runs over the first quartile, the median and the third quartile, which are places 1 to
        // 3 of the summary, hence the + 1.
        answer = valueWithUnit(m_summary[k + 1]);
        text = approximateQuartileText(k, topic);
        break;
    }
    case 3: {
        // The one index selects the percent, the threshold and the wording. With k = 3 and a third
        // quartile of 15, the question asks what percent lie above 15 and the answer is 25%.
        const int k = randomInt(0, 9);
        answer = percentList(kComparisons[k].percent);
        text = percentText(k, topic, m_summary[kComparisons[k].summaryIndex], m_unitText);
        break;
    }
    default: {
        // Gives 200, 300, 400 or 500 people. For 300 people and a share of 75 percent the answer
        // is 300 * 75 / 100 = 225.
        m_peopleCount = randomInt(2, 5) * 100;
        const int k = randomInt(0, 9);
        // People counts are whole hundreds, so every share is a whole number.
        answer = numberList(m_peopleCount * kComparisons[k].percent / 100);
        text = countText(k, topic, m_summary[kComparisons[k].summaryIndex], m_peopleCount, m_unitText);
        break;
    }
    }
}

// Draws one candidate of the same form as the right answer, unit or percent sign included. It does
// not compare the candidate with the answer or with earlier choices; makeQuestion acts on what
// setChoice reports.
MMathList MInterpretingBoxPlotsGenerator::makeWrongChoice()
{
    const std::array<int, 5>& v = m_summary;
    switch (m_complexity) {
    case 0:
    case 2:
        return valueWithUnit(cascade<5>(v, { 20, 25, 33, 50 }));
    case 1: {
        // The candidates are differences between two summary values, led by the range and the
        // interquartile range, which are the two possible right answers. The rising percents give
        // each a chance of about one in nine.
        int value = cascade<9>({ v[4] - v[0], v[3] - v[1], v[4] - v[3], v[4] - v[2], v[4] - v[1], v[3] - v[2],
                                   v[3] - v[0], v[2] - v[1], v[2] - v[0] },
            { 11, 12, 14, 16, 20, 25, 33, 50 });
        // About one draw in a hundred is replaced by a number from 5 to 10, which adds other
        // values when several of the differences are equal.
        if (randomChance(1))
            value = randomInt(5, 10);
        return valueWithUnit(value);
    }
    case 3:
        return percentList(cascade<5>({ 0, 25, 50, 75, 100 }, { 20, 25, 33, 50 }));
    default: {
        // The candidates are the five shares a right answer can have. The count is a multiple of
        // 100, so the divisions are exact: 500 people give 0, 125, 250, 375 and 500.
        const int p = m_peopleCount;
        return numberList(cascade<5>({ 0, p / 4, p / 2, p * 3 / 4, p }, { 20, 25, 33, 50 }));
    }
    }
}

// ---- question texts

CString MInterpretingBoxPlotsGenerator::fiveNumberText(int part, int topic)
{
    // In the order of m_summary, because the caller uses one index for both the name and the
    // value.
    static constexpr const char* kParts[5] = { "minimum", "first quartile", "median", "third quartile", "maximum" };
    return formatString("What is the %s %s?", kParts[std::clamp(part, 0, 4)], textsOf(topic).summaryNoun);
}

CString MInterpretingBoxPlotsGenerator::rangeText(int part, int topic)
{
    return formatString(
        part == 0 ? "What is the range of %s?" : "What is the interquartile range of %s?", textsOf(topic).plural);
}

CString MInterpretingBoxPlotsGenerator::approximateQuartileText(int part, int topic)
{
    // Percents of the data above (upper) and below (lower) Q1, the median and Q3.
    static constexpr int kUpper[3] = { 75, 50, 25 };
    static constexpr int kLower[3] = { 25, 50, 75 };
    const BoxPlotTopicTexts& t = textsOf(topic);
    const int p = std::clamp(part, 0, 2);
    // Either side describes the same value, so the coin changes only the wording and not the
    // answer. For the first quartile of heights the text is "Approximately 75% of men are taller
    // than what height?" or the same with 25% and "shorter than".
    const bool upper = randomChance(50);
    return formatString("Approximately %d%% of %s what %s?", upper ? kUpper[p] : kLower[p],
        upper ? t.upperClause : t.lowerClause, t.valueNoun);
}

CString MInterpretingBoxPlotsGenerator::percentText(int kind, int topic, int threshold, const CString& unitText)
{
    const BoxPlotTopicTexts& t = textsOf(topic);
    const char* form = t.percentForms[comparisonForm(kind)];
    // The unit is passed only to rows whose forms have a place for it, so the arguments match the
    // format string.
    return t.unitPlace ? formatString(form, threshold, unitText.data()) : formatString(form, threshold);
}

CString MInterpretingBoxPlotsGenerator::countText(
    int kind, int topic, int threshold, int peopleCount, const CString& unitText)
{
    const BoxPlotTopicTexts& t = textsOf(topic);
    // Formatted on its own first, then placed at the head of the question: "300 athletes did
    // push-ups.  How many athletes completed at least 12 push-ups?"
    const CString introduction = formatString(t.countIntroduction, peopleCount);
    const char* form = t.countForms[comparisonForm(kind)];
    return t.unitPlace ? formatString(form, introduction.data(), threshold, unitText.data())
                       : formatString(form, introduction.data(), threshold);
}
