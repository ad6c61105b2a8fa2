/*
 * Keeps the catalogue of real-world data sets and fills an MRealWorldData from it. A build looks
 * up the entry by id, settles which variant to use, translates the texts, then takes the values
 * from a stored table or draws them at random. A redraw repeats only the last step: it relies on
 * the id, variant and row names that a build left in the same object, so a build must come first.
 * An entry without a table gets its values from appendDrawnValues, which recognises the sets by
 * id.
 */
#include "generators/statistics/data/RealWorldDataCatalogue.h"

#include "core/util/RandomHelpers.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/data/StatisticsTables.h"
#include "kit/values/QuestionValues.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QtDebug>

#include <iterator>

namespace {

// How a set picks one of its two variants on each build.
enum class Variant
{
    None,
    UnitSystem, // the metric texts first, then the imperial ones
    Coin, // pennies first, then dimes
};

// The literals are the source texts that translated() looks up when a set is built, so rewording
// one also changes its translation key. An empty string gives an empty text, whereas null has a
// meaning of its own in a second variant.
struct SetTexts
{
    const char* title;
    const char* itemLabel;
    const char* valueLabel;
    const char* chartTitle;
    const char* quantityTitle;
};

// One row of kSets. The rows are filled by position, so the order of the members matters, and a
// row may stop early and leave the rest at their defaults.
struct SetEntry
{
    // Must be unique, because findSet returns the first match. It is also stored in the built
    // data, where a redraw finds the entry again, and it selects the drawing rule in
    // appendDrawnValues.
    int id;
    SetTexts texts;
    // Stored table of the first variant; null for the sets that draw their values.
    const char* table = nullptr;
    // With None the alternative flag stays false, so the members below are not chosen.
    Variant variant = Variant::None;
    // The second variant's texts (a null field keeps the first variant's) and table.
    SetTexts alternative = {};
    // Null keeps the first variant's table, by the same fallback in pick() as for the texts.
    const char* alternativeTable = nullptr;
};

// clang-format off
const SetEntry kSets[] = {
    // Item group: stored tables of named things.
    {2, {"Birth Rate", "Country", "Births/woman", "Birth Rate by Country", "Births/Woman by Country"}, "set-2"},
    {3, {"Life Expectancy", "Country", "Years", "Life Expectancy by Country", ""}, "set-3"},
    {4, {"Per Capita Income", "Country", "US $", "Per Capita Income by Country", ""}, "set-4"},
    {5, {"Life Expectancy", "State", "Years", "Life Expectancy by State", ""}, "set-5"},
    {6, {"2012 Summer Olympics", "Country", "Medals", "Olympic Medals Won", ""}, "set-6"},
    {7, {"Large Cities", "City", "Population", "", "Populations of Large Cities"}, "set-7"},
    {8, {"Land Area of US States/Territories", "Place", "Area (km²)", "", "Land Area of US States (km²)"},
        "set-8-metric", Variant::UnitSystem,
        {nullptr, nullptr, "Area (mi²)", nullptr, "Land Area of US States (mi²)"}, "set-8-imperial"},
    {9, {"Educational Attainment by US State", "State", "% Bachelor's Degree", "",
        "% With Bachelor's Degree by State"}, "set-9"},
    {10, {"Large US Cities", "City", "Population", "", "Populations of US Cities"}, "set-10"},
    {11, {"Average Lifespan", "Animal", "Years", "Average Lifespan of Certain Animals", ""}, "set-11"},
    {12, {"Average Time to Maturity", "Plant", "Days", "Average Time Until Plants Bear Fruit",
        "Days Until Plants Bear Fruit"}, "set-12"},
    {13, {"Age At Inauguration", "President", "Age", "Age of Presidents at Inauguration", ""}, "set-13"},
    {14, {"Age Assumed Office", "Senator", "Age", "US Senators When Assuming Office",
        "Age of Senators When Assuming Office"}, "set-14"},
    {15, {"Academy Awards", "Movie", "# Awards", "Academy Awards Won by Movie", "# Academy Awards Won by Movie"},
        "set-15"},
    {16, {"Mountain Heights", "Name", "Meters", "", "Mountain Heights (m)"}, "set-16-metric", Variant::UnitSystem,
        {nullptr, nullptr, "Feet", nullptr, "Mountain Heights (ft)"}, "set-16-imperial"},
    {17, {"Campers at National Parks", "Park", "Tent Campers", "", "Tent Campers per Year at National Parks"},
        "set-17"},
    {18, {"Sales Tax", "State", "Percent", "Sales Tax by State", "Sales Tax by State (%)"}, "set-18"},
    {19, {"Nobel Laureates", "Name", "Age", "", "Age of Nobel Laureates"}, "set-19"},
    {20, {"Boiling Point", "Substance", "°C", "Boiling Point (°C)", ""}, "set-20"},
    {21, {"Melting Point", "Substance", "°C", "Melting Point (°C)", ""}, "set-21"},
    {22, {"Basketball Tournament", "School", "Appearances", "Appearances in Basketball Tournament",
        "Appearances in Basketball Tournament by School"}, "set-22"},
    {23, {"Basketball Tournament Champions", "School", "Times Won", "Times Winning the Basketball Tournament",
        "Times Winning the Basketball Tournament by School"}, "set-23"},

    // Sample group: drawn values, no row names.
    {101, {"Games per World Series", "Series", "Games", "", ""}},
    {102, {"Hours Slept", "Person", "Hours", "", ""}},
    {103, {"Shoe Size", "Woman", "Size", "", ""}},
    {104, {"Adult Male Heights", "Man", "Centimeters", "", "Men's Heights (Centimeters)"}, nullptr,
        Variant::UnitSystem, {nullptr, nullptr, "Inches", nullptr, "Men's Heights (Inches)"}},
    {105, {"Hits in a Round of Hacky Sack", "Round", "Hits", "", ""}},
    {106, {"Test Scores", "Student", "Score", "", ""}},
    {107, {"Goals in a Hockey Game", "Game", "Goals", "", ""}},
    {108, {"Time to Run 5km", "Runner", "Minutes", "", "Minutes to Run 5km"}, nullptr, Variant::UnitSystem,
        {"Time to Run 3 miles", nullptr, nullptr, nullptr, "Minutes to Run 3 miles"}},
    {109, {"Age at First Job", "Person", "Age", "", ""}},
    {110, {"Annual Household Income", "Household", "Income ($)", "", ""}},
    {111, {"Annual Precipitation", "Year", "cm", "", "Annual Precipitation (Centimeters)"}, nullptr,
        Variant::UnitSystem, {nullptr, nullptr, "Inches", nullptr, "Annual Precipitation (Inches)"}},
    {112, {"Monthly Revenue", "Month", "Revenue", "", ""}},
    {113, {"Single Family Home Prices", "House", "Price", "", ""}},
    {114, {"Car Masses", "Car", "Mass (kg)", "", "Car Masses (kg)"}, nullptr, Variant::UnitSystem,
        {"Car Weights", nullptr, "Weight (lb)", nullptr, "Car Weights (lb)"}},
    {115, {"Injuries Due to Distracted Driving", "Month", "Injuries", "Injuries Due to Distracted Driving per Month",
        ""}},
    {116, {"Length of Book Titles", "Book", "# Words", "", "# Words in Book Titles"}},

    // Series group: stored tables in time order, oldest first.
    {201, {"Cost of a Stamp", "Year", "Cost (¢)", "", "Cost of a Stamp (¢)"}, "set-201"},
    {202, {"Strongest Earthquake", "Year", "Magnitude", "Strongest Earthquake Each Year",
        "Strength of Strongest Earthquake"}, "set-202"},
    {203, {"7.0+ Magnitude Earthquakes", "Year", "Number", "", "Number of 7.0+ Magnitude Earthquakes by Year"},
        "set-203"},
    {204, {"Unemployment Rate", "Year", "Percent", "Unemployment Rate By Year", "Unemployment Rate By Year (%)"},
        "set-204"},
    {205, {"Atlantic Hurricanes", "Year", "Number", "", "# Hurricanes Each Year"}, "set-205"},
    {206, {"Prime Interest Rate", "Year", "Percent", "Prime Interest Rate By Year",
        "Prime Interest Rate By Year (%)"}, "set-206"},
    {207, {"Federal Income Tax", "Income", "Tax Rate (%)", "", "Federal Income Tax Rate (%)"}, "set-207"},
    {208, {"Cost of Flour, per Pound", "Year", "Cost (¢)", "", "Cost of Flour per Pound by Year (¢)"}, "set-208"},
    {209, {"Cost of Electricity, per kWh", "Year", "Cost (¢)", "", "Cost of Electricity per kWh by Year (¢)"},
        "set-209"},
    {210, {"Tech Company Revenue", "Month", "Revenue (Billions)", "", "Tech Company Monthly Revenue (Billions)"},
        "set-210"},
    {211, {"Nobel Laureates", "Year", "Number", "Nobel Laureates per Year", "# Nobel Laureates per Year"},
        "set-211"},
    {212, {"Average Math SAT Score", "Year", "Score", "Average Math SAT Score by Year", ""}, "set-212"},
    {213, {"Average Reading SAT Score", "Year", "Score", "Average Reading SAT Score by Year", ""}, "set-213"},
    {214, {"Olympic Medal Count", "Year", "Medals", "Olympic Medal Count by Year", ""}, "set-214"},
    {215, {"US Spacecraft Launches", "Year", "Launches", "US Spacecraft Launches per Year", ""}, "set-215"},
    {216, {"European Spacecraft Launches", "Year", "Launches", "European Spacecraft Launches per Year", ""},
        "set-216"},
    {217, {"US Population Growth", "Year", "Growth Rate", "US Population Growth Rate by Year",
        "US Population Growth Rate by Year (%)"}, "set-217"},
    {218, {"Pennies Minted", "Year", "Millions of Pennies", "Pennies Minted by Year",
        "Millions of Pennies Minted by Year"}, "set-218-pennies", Variant::Coin,
        {"Dimes Minted", nullptr, "Millions of Dimes", "Dimes Minted by Year", "Millions of Dimes Minted by Year"},
        "set-218-dimes"},

    // Count group: small whole numbers, no row names.
    {300, {"Books Read over the Summer", "Student", "Books", "", ""}},
    {301, {"Number of Push-Ups", "Athletes", "Push-Ups", "", ""}},
    {302, {"Cups of Water Drunk Last Week", "Students", "Cups of Water", "", ""}},
};

// The weight tables, bin 0 first.
const quint32 kAgeWeights[] = {2, 4, 9, 7, 9, 9, 14, 10, 3, 2, 3, 3, 1};
// 25 bins, shared by several sets: 105, 300 and 301 use the bin itself (0 to 24), and set 302 adds
// 5 to it (5 to 29).
const quint32 kCountWeights[] = {2, 6, 12, 30, 30, 45, 33, 18, 24, 9, 6, 3, 21, 12, 3, 12, 1, 3, 9, 9, 3, 1, 1, 1, 2};
// The bin is the number of goals, 0 to 12. Bin 0 has weight 0 and so no share of the draws, but it
// must stay in the table to keep the other bins in place.
const quint32 kGoalWeights[] = {0, 3, 3, 17, 6, 32, 13, 21, 5, 9, 3, 4, 1};
// 40 bins, one for each thousand added to the base of 5000.
const quint32 kIncomeWeights[] = {35, 41, 59, 57, 59, 55, 56, 51, 48, 41, 43, 35, 37, 32, 30, 29, 25, 21, 21, 19,
    21, 14, 14, 13, 13, 11, 10, 7, 8, 7, 10, 6, 6, 5, 5, 4, 3, 3, 3, 2};
// 12 bins, read as steps of 100 kg or of 200 lb depending on the variant.
const quint32 kCarWeights[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 3, 1};
// 34 bins of one minute each, starting at 15 minutes. The heaviest is bin 17, which gives times
// from 32 to 33 minutes.
const quint32 kRunWeights[] = {2, 8, 11, 24, 55, 66, 80, 101, 119, 128, 204, 237, 249, 247, 301, 330, 323, 372,
    286, 260, 208, 181, 131, 111, 100, 82, 106, 83, 64, 52, 52, 32, 29, 16};
// 20 bins. They stand for half sizes up to bin 17, and the last two are mapped separately where
// the size is made.
const quint32 kShoeWeights[] = {9, 2, 18, 19, 59, 58, 125, 112, 160, 118, 130, 45, 93, 7, 30, 1, 8, 1, 3, 1};
// Six bins for titles of 1 to 6 words.
const quint32 kWordWeights[] = {11, 32, 16, 10, 7, 4};

// Games per World Series, in stored order.
const double kWorldSeriesGames[] = {7, 6, 4, 7, 5, 6, 5, 4, 5, 4, 4, 6, 7, 7, 5, 4, 4, 7, 6, 6, 6, 6, 7, 4, 4, 5,
    7, 7, 7, 5, 5, 7, 6, 6, 7, 6, 6, 4, 7, 5, 7, 7, 7, 5, 5, 7, 7, 4, 7, 7, 4, 7, 5, 7, 6, 7, 7, 7, 7, 4, 6, 7, 6, 4};
// clang-format on

template <std::size_t N>
int drawBin(const quint32 (&weights)[N])
{
    // N comes from the array's type, so a table can gain or lose bins without a separate length to
    // update. The caller's formula must still suit the new range of bins.
    return randomWeightedIndex(weights, static_cast<int>(N));
}

// The result points into the static kSets, so it stays valid after the call. Ids in the gaps
// between the groups, such as 24 or 117, give null.
const SetEntry* findSet(int id)
{
    for (const SetEntry& entry : kSets) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// Null and empty texts return early, without a lookup. The context is fixed, and appendTable uses
// the same one for row names, so the translations of both must be filed under it.
CString translated(const char* text)
{
    if (!text || !*text)
        return CString();
    return CString(QCoreApplication::translate("MAbsValueEquationsGenerator", text));
}

// Falls back to the first variant when the second has nothing of its own. For set 16 in imperial
// units the title stays "Mountain Heights", because its alternative is null, while the value label
// becomes "Feet".
const char* pick(const char* first, const char* second, bool alternative)
{
    return alternative && second ? second : first;
}

// A stored table's values with its row names: translated on the set's first build, taken
// again from that build's whole list when the set is drawn again.
void appendTable(MRealWorldData& data, const char* name, bool namesKept)
{
    const StatisticsTable* table = statisticsTable(QString::fromLatin1(name));
    // Without its table the set keeps its id and texts but has neither values nor names. The build
    // or redraw still returns true, so the warning is the sign of it.
    if (!table) {
        qWarning("statistics table %s is missing: set %d has no values", name, data.m_nSetId);
        return;
    }
    // Replaces the whole value list in table order. Names and values are matched by index, so
    // neither may be reordered alone.
    data.m_data = MStatisticsData(table->values);
    // A redraw uses the same variant and so the same table, which is why the names saved by the
    // build still match the values row for row. They also stay in the language of that build.
    if (namesKept) {
        data.m_itemNames = data.m_wholeItemNames;
        return;
    }
    data.m_itemNames.reserve(table->names.size());
    // The row names in the table are themselves translation keys, passed as UTF-8 because
    // translate() reads its source text that way.
    for (const QString& rowName : table->names)
        data.m_itemNames.append(QCoreApplication::translate("MAbsValueEquationsGenerator", rowName.toUtf8().constData()));
    // A redraw clears m_itemNames, so this copy is where it gets the names back from.
    data.m_wholeItemNames = data.m_itemNames;
}

// The values of the sets that draw them; alternative is the imperial unit system.
void appendDrawnValues(MStatisticsData& data, int id, int count, bool alternative)
{
    // Sets handled here are filled by a single step and return. The remaining ids fall through to
    // the loop below, which makes one value at a time. A new set without a table needs a case in
    // one of the two switches.
    switch (id) {
    case 101:
        // The games are a fixed list of 64 values, so count is ignored and a redraw gives the same
        // values again.
        for (double games : kWorldSeriesGames)
            data.append(games);
        return;
    case 102:
        data.sampleNormal(count, 7, 1, 0.25);
        return;
    case 104:
        // Each unit system has its own sampling figures instead of a conversion from the other, so
        // both variants are sampled directly in the unit their label shows.
        if (alternative)
            data.sampleNormal(count, 70, 4, 1);
        else
            data.sampleNormal(count, 176, 5, 1);
        return;
    case 106:
        data.sampleSkewedLeft(count, 50, 5, 1);
        return;
    case 111:
        if (alternative)
            data.sampleUniform(count, 5, 70, 0.2);
        else
            data.sampleUniform(count, 40, 160, 1);
        return;
    case 112:
        // The random factor is drawn once per call and shared by all values of the set: 20,000 to
        // 60,000 in whole thousands. A redraw picks a new one.
        data.sampleSkewedRight(count, 1000.0 * randomInt(20, 60), 15000, 10);
        return;
    case 113:
        // As with the revenue, one figure serves the whole set, here from 120,000 to 600,000 in
        // whole thousands.
        data.sampleNormal(count, 1000.0 * randomInt(120, 600), 12000, 100);
        return;
    case 115:
        data.sampleNormal(count, 8100, 2000, 1);
        return;
    default:
        break;
    }
    // A count of zero or less appends nothing.
    for (int k = 0; k < count; ++k) {
        switch (id) {
        case 103: {
            const int bin = drawBin(kShoeWeights);
            // Bins 0 to 17 are half sizes from 4 to 12.5, for example bin 9 gives 4 + 4.5 = 8.5.
            // Dividing by 2.0 keeps the half, which integer division would drop. Bin 18 is size 13
            // and bin 19 is size 14, so 13.5 does not occur.
            data.append(bin <= 17 ? 4 + bin / 2.0 : (bin == 18 ? 13 : 14));
            break;
        }
        case 105:
        case 300:
        case 301:
            data.append(drawBin(kCountWeights));
            break;
        case 302:
            // The shift by 5 makes the smallest value 5 cups and the largest 29.
            data.append(5 + drawBin(kCountWeights));
            break;
        case 107:
            data.append(drawBin(kGoalWeights));
            break;
        case 108: {
            const int bin = drawBin(kRunWeights);
            // Adds 0 to 10 tenths to the bin's minute: bin 17 with a draw of 4 gives 15 + 17 + 0.4
            // = 32.4. The times run from 15.0 to 49.0. Both variants use the same minutes, as only
            // their texts differ.
            data.append(15 + bin + randomInt(0, 10) / 10.0);
            break;
        }
        case 109:
            // 13 bins, giving ages from 11 to 23.
            data.append(11 + drawBin(kAgeWeights));
            break;
        case 110: {
            const int bin = drawBin(kIncomeWeights);
            // Bin 2 with a draw of 10 gives 5000 + 2000 + 500 = 7500. The incomes are multiples of
            // 50 from 5000 to 48,950.
            data.append(5000 + 1000 * bin + 50 * randomInt(0, 99));
            break;
        }
        case 114: {
            const int bin = drawBin(kCarWeights);
            // The added multiple of 5 fills a bin up to just below the next one. Bin 0 gives 800
            // to 895 kg or 1800 to 1995 lb, and bin 11 gives 1900 to 1995 kg or 4000 to 4195 lb.
            data.append(alternative ? 200 * (bin + 9) + 5 * randomInt(0, 39) : 100 * (bin + 8) + 5 * randomInt(0, 19));
            break;
        }
        case 116:
            data.append(1 + drawBin(kWordWeights));
            break;
        default:
            // An id with no case in either switch ends here on the first pass, leaving the set
            // without values.
            return;
        }
    }
}

// The values of the variant into data: the stored table (whose names are the first build's
// when namesKept), or count new draws.
void appendSetValues(MRealWorldData& data, const SetEntry& entry, bool alternative, int count, bool namesKept)
{
    // The first variant's table decides the source for both variants, so an entry with only an
    // alternativeTable would be treated as a drawn set.
    if (entry.table) {
        appendTable(data, pick(entry.table, entry.alternativeTable, alternative), namesKept);
        // Park visits vary from year to year: each build moves every count a little.
        if (entry.id == 17)
            data.m_data.jitter(0.05, 1);
    } else {
        // Appends to what data already holds, which is why a build expects a cleared data set and
        // a redraw clears it first.
        appendDrawnValues(data.m_data, entry.id, count, alternative);
    }
}

} // namespace

// The lookup comes before the first write, so an unknown id leaves data untouched. The id is
// stored before the values are fetched because the warning about a missing table reports it.
bool buildRealWorldSet(MRealWorldData& data, int id, int count)
{
    const SetEntry* entry = findSet(id);
    if (!entry)
        return false;
    data.m_nSetId = id;
    bool alternative = false;
    if (entry->variant == Variant::UnitSystem) {
        // A result of 2 selects the imperial texts and figures. The customary units flag is
        // written only for sets with a unit system; for the others it keeps the value of the
        // cleared data set.
        alternative = chooseUnitSystem() == 2;
        data.m_customaryUnits = alternative;
    } else if (entry->variant == Variant::Coin)
        alternative = randomInt(1, 2) == 2;
    // Kept for redrawRealWorldValues, which must not choose again: new values in another unit
    // would contradict the texts already built.
    data.m_secondVariant = alternative;

    const SetTexts& main = entry->texts;
    const SetTexts& other = entry->alternative;
    // Each text falls back on its own, so a second variant lists only what differs. Imperial set
    // 108 changes its title and quantity title but keeps the label "Minutes".
    data.m_strTitle = translated(pick(main.title, other.title, alternative));
    data.m_strItemLabel = translated(pick(main.itemLabel, other.itemLabel, alternative));
    data.m_strValueLabel = translated(pick(main.valueLabel, other.valueLabel, alternative));
    data.m_strChartTitle = translated(pick(main.chartTitle, other.chartTitle, alternative));
    data.m_strQuantityTitle = translated(pick(main.quantityTitle, other.quantityTitle, alternative));

    appendSetValues(data, *entry, alternative, count, false);
    return true;
}

bool redrawRealWorldValues(MRealWorldData& data, int count)
{
    // The stored id is the only link back to the catalogue, so data whose id matches no entry is
    // refused before anything is cleared.
    const SetEntry* entry = findSet(data.m_nSetId);
    if (!entry)
        return false;
    // Drawn sets append, so the old values would otherwise stay in front of the new ones. Clearing
    // the names as well leaves no names without values if the table cannot be found.
    data.m_data.clear();
    data.m_itemNames.clear();
    appendSetValues(data, *entry, data.m_secondVariant, count, true);
    return true;
}
