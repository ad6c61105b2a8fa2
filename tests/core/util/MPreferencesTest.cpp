/*
 * Tests how MPreferences moves between memory and the settings store, often by planting raw values
 * under "Defaults/" and loading them into a new object. Loading narrows what it finds: a stored
 * value outside its range is replaced by the default or by another value, depending on the field.
 * Saving writes the fields in their stored forms, some of which differ from those in memory. The
 * two check dates stand apart, as their setters write at once and save leaves them alone. The
 * objects of a test share one store, so the tables of stored values clear it between rows.
 */
#include "core/util/MGlobalObject.h"
#include "core/util/MPreferences.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QSize>
#include <gtest/gtest.h>

namespace {

// Each test has its own settings store (the test main points QSettings at a fresh folder).
class PreferencesTest : public testing::Test
{
protected:
    // Writes straight to the store, past MPreferences and its narrowing, which is how a test
    // plants values out of range.
    static void store(const char* key, const QVariant& value)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Defaults/") + QLatin1String(key), value);
    }
    static QVariant stored(const char* key)
    {
        return QSettings().value(QStringLiteral("Defaults/") + QLatin1String(key));
    }
    static bool hasKey(const char* key) { return QSettings().contains(QStringLiteral("Defaults/") + QLatin1String(key)); }
    // Calls load alone, without setDefaults, so the defaults a test sees come from load itself.
    static MPreferences loaded()
    {
        MPreferences prefs;
        prefs.load();
        return prefs;
    }
};

TEST_F(PreferencesTest, EmptyStoreLoadsTheDefaults)
{
    const MPreferences p = loaded();
    EXPECT_EQ(p.ColorScheme, 0);
    EXPECT_EQ(p.GreatIntStyle, 3);
    EXPECT_EQ(p.CombinatoricsStyle, 0);
    EXPECT_EQ(p.VectorStyle, 0);
    EXPECT_EQ(p.Units, 0);
    EXPECT_DOUBLE_EQ(p.LineThickness, 1.0);
    EXPECT_TRUE(p.Letters == "ABCDE");
    EXPECT_EQ(p.TightLayout, 0);
    EXPECT_EQ(p.Scramble, 1);
    EXPECT_EQ(p.MergeMethod, 2);
    EXPECT_EQ(p.UseHttps, 0);
    EXPECT_EQ(p.DefaultPageSize, 0);
    EXPECT_EQ(p.Left, 972);
    EXPECT_EQ(p.Top, 576);
    EXPECT_EQ(p.Right, 720);
    EXPECT_EQ(p.Bottom, 432);
    EXPECT_EQ(p.NumChoices, 4);
    EXPECT_EQ(p.NoneOfThese, 0);
    EXPECT_EQ(p.PageNum, 1);
    EXPECT_EQ(p.AdditionalLine, 0);
    EXPECT_TRUE(p.Title == "Assignment");
    EXPECT_TRUE(p.NameLineLabel == "Name");
    EXPECT_TRUE(p.PeriodLineLabel == "Period");
    EXPECT_TRUE(p.AdditionalLineLabel.IsEmpty());
    // The subtitle has no fixed text: its default is the short product name held by the global
    // object.
    EXPECT_TRUE(p.Subtitle == CString(theGlobalObject.productInfo.shortName));
    EXPECT_TRUE(p.LastUpdateCheck.isNull());
    EXPECT_TRUE(p.NextNotificationCheck.isNull());
}

// Every read rule, with a value inside, at each edge and outside.
TEST_F(PreferencesTest, ReadRulesNarrowStoredValues)
{
    struct Case
    {
        const char* key;
        RelaxedAtomic<int> MPreferences::*field;
        QVariant stored;
        int expected;
    };
    // A number out of range doesn't always give the default. GreatIntStyle defaults to 3, yet 0
    // and 4 load as 1; Units defaults to 0, yet 5 and -1 load as 2; MergeMethod defaults to 2, yet
    // 7 loads as 1. ColorScheme, UseHttps, NumChoices and the margins do go back to their
    // defaults, and so does GreatIntStyle when the stored text is no number at all.
    const Case cases[] = {
        { "ColorScheme", &MPreferences::ColorScheme, 1, 1 },
        { "ColorScheme", &MPreferences::ColorScheme, 2, 2 },
        { "ColorScheme", &MPreferences::ColorScheme, 3, 0 },
        { "ColorScheme", &MPreferences::ColorScheme, -1, 0 },
        { "GreatIntStyle", &MPreferences::GreatIntStyle, 0, 1 },
        { "GreatIntStyle", &MPreferences::GreatIntStyle, 1, 1 },
        { "GreatIntStyle", &MPreferences::GreatIntStyle, 2, 2 },
        { "GreatIntStyle", &MPreferences::GreatIntStyle, 3, 3 },
        { "GreatIntStyle", &MPreferences::GreatIntStyle, 4, 1 },
        { "CombinatoricsStyle", &MPreferences::CombinatoricsStyle, 0, 0 },
        { "CombinatoricsStyle", &MPreferences::CombinatoricsStyle, 7, 1 },
        { "VectorStyle", &MPreferences::VectorStyle, -3, 1 },
        { "VariablePreference", &MPreferences::VariablePreference, 2, 1 },
        { "Sort By", &MPreferences::SortBy, 9, 1 },
        { "Units", &MPreferences::Units, 0, 0 },
        { "Units", &MPreferences::Units, 1, 1 },
        { "Units", &MPreferences::Units, 5, 2 },
        { "Units", &MPreferences::Units, -1, 2 },
        { "MergeMethod", &MPreferences::MergeMethod, 0, 0 },
        { "MergeMethod", &MPreferences::MergeMethod, 1, 1 },
        { "MergeMethod", &MPreferences::MergeMethod, 2, 2 },
        { "MergeMethod", &MPreferences::MergeMethod, 7, 1 },
        { "NoneOfThese", &MPreferences::NoneOfThese, 1, 1 },
        { "NoneOfThese", &MPreferences::NoneOfThese, 3, 2 },
        { "UseHttps", &MPreferences::UseHttps, 2, 2 },
        { "UseHttps", &MPreferences::UseHttps, 5, 0 },
        // Values the dialogs cannot give take the default.
        { "NumChoices", &MPreferences::NumChoices, 2, 2 },
        { "NumChoices", &MPreferences::NumChoices, 5, 5 },
        { "NumChoices", &MPreferences::NumChoices, 1, 4 },
        { "NumChoices", &MPreferences::NumChoices, 6, 4 },
        { "NumChoices", &MPreferences::NumChoices, -20, 4 },
        { "Left", &MPreferences::Left, 0, 0 },
        { "Left", &MPreferences::Left, 11520, 11520 },
        { "Left", &MPreferences::Left, 11521, 972 },
        { "Left", &MPreferences::Left, -1, 972 },
        { "Top", &MPreferences::Top, 14400, 14400 },
        { "Top", &MPreferences::Top, 1440000000, 576 },
        { "Bottom", &MPreferences::Bottom, -5, 432 },
        { "Right", &MPreferences::Right, 100, 100 },
        { "PageNum", &MPreferences::PageNum, 0, 0 },
        { "PageNum", &MPreferences::PageNum, 2, 1 },
        { "ShowPunchHoles", &MPreferences::ShowPunchHoles, 1, 1 },
        { "ShowPunchHoles", &MPreferences::ShowPunchHoles, -1, 0 },
        { "DefaultPageOrientation", &MPreferences::DefaultPageOrientation, 1, 1 },
        { "DefaultPageOrientation", &MPreferences::DefaultPageOrientation, 2, 0 },
        // Text that is no number takes the default, as a value out of range does.
        { "GreatIntStyle", &MPreferences::GreatIntStyle, QStringLiteral("floor"), 3 },
        { "NumChoices", &MPreferences::NumChoices, QStringLiteral("many"), 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
        // Without this a value from an earlier row would stay in the store and could decide a
        // later one.
        QSettings().clear();
        store(c.key, c.stored);
        EXPECT_EQ(loaded().*c.field, c.expected);
    }
}

TEST_F(PreferencesTest, SpecialFieldsFollowTheirOwnRules)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> stored;
        std::function<void(const MPreferences&)> check;
    };
    // Thickness is stored in hundredths, so 140 loads as 1.4; 200 is still accepted, while 0 and
    // 201 give 1.0. The page size has an older key and a newer one, DefaultPageSize2, which wins
    // when both are stored: 3 alone would give 1, but 1003 beside it gives 7. Text under the newer
    // key converts to the number 0, and code 0 stands for A4, so "x" gives 7 and not the default
    // 0.
    const Case cases[] = {
        { "thickness 140", { { "LineThickness", 140 } }, [](auto& p) { EXPECT_DOUBLE_EQ(p.LineThickness, 1.4); } },
        { "thickness 200", { { "LineThickness", 200 } }, [](auto& p) { EXPECT_DOUBLE_EQ(p.LineThickness, 2.0); } },
        { "thickness 201", { { "LineThickness", 201 } }, [](auto& p) { EXPECT_DOUBLE_EQ(p.LineThickness, 1.0); } },
        { "thickness 0", { { "LineThickness", 0 } }, [](auto& p) { EXPECT_DOUBLE_EQ(p.LineThickness, 1.0); } },
        { "tight true", { { "TightLayout", true } }, [](auto& p) { EXPECT_EQ(p.TightLayout, 1); } },
        { "tight 5", { { "TightLayout", 5 } }, [](auto& p) { EXPECT_EQ(p.TightLayout, 1); } },
        { "ten letters", { { "Letters", QStringLiteral("abcde - vwxyz") } },
            [](auto& p) { EXPECT_TRUE(p.Letters == "abcde - vwxyz"); } },
        { "letters too short", { { "Letters", QStringLiteral("AB") } }, [](auto& p) { EXPECT_TRUE(p.Letters == "ABCDE"); } },
        { "letters not letters", { { "Letters", QStringLiteral("12345") } },
            [](auto& p) { EXPECT_TRUE(p.Letters == "ABCDE"); } },
        { "old size A4", { { "DefaultPageSize", 0 } }, [](auto& p) { EXPECT_EQ(p.DefaultPageSize, 7); } },
        { "old size Legal", { { "DefaultPageSize", 3 } }, [](auto& p) { EXPECT_EQ(p.DefaultPageSize, 1); } },
        { "old size Letter", { { "DefaultPageSize", 2 } }, [](auto& p) { EXPECT_EQ(p.DefaultPageSize, 0); } },
        { "new size wins", { { "DefaultPageSize", 3 }, { "DefaultPageSize2", 1003 } },
            [](auto& p) { EXPECT_EQ(p.DefaultPageSize, 7); } },
        { "new size Legal", { { "DefaultPageSize2", 1002 } }, [](auto& p) { EXPECT_EQ(p.DefaultPageSize, 1); } },
        { "new size unknown", { { "DefaultPageSize2", 1234 } }, [](auto& p) { EXPECT_EQ(p.DefaultPageSize, 0); } },
        { "new size no number", { { "DefaultPageSize2", QStringLiteral("x") } },
            [](auto& p) { EXPECT_EQ(p.DefaultPageSize, 7); } },
        { "dates", { { "LastUpdateCheck", QDate(2026, 3, 4) }, { "NextNotificationCheck", QDate(2026, 5, 6) } },
            [](auto& p) {
                EXPECT_EQ(p.LastUpdateCheck, QDate(2026, 3, 4));
                EXPECT_EQ(p.NextNotificationCheck, QDate(2026, 5, 6));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        for (const auto& [key, value] : c.stored)
            store(key, value);
        c.check(loaded());
    }
}

TEST_F(PreferencesTest, SaveAndLoadKeepEveryField)
{
    MPreferences p;
    p.setDefaults();
    // Gives the margins four different values, 1001 to 1004, so that two mixed-up keys can't pass
    // unseen.
    int next = 0;
    // Values other than the defaults, each inside its read rule.
    p.ColorScheme = 2;
    p.GreatIntStyle = 2;
    p.CombinatoricsStyle = 1;
    p.VectorStyle = 1;
    p.Units = 1;
    p.VariablePreference = 1;
    p.LineThickness = 1.4;
    p.Letters = "VWXYZ";
    p.TightLayout = 1;
    p.SortBy = 1;
    p.UseHttps = 1;
    p.DefaultPageSize = 1;
    p.MergeMethod = 0;
    p.NumChoices = 5;
    p.NoneOfThese = 1;
    p.Left = 1000 + ++next;
    p.Top = 1000 + ++next;
    p.Right = 1000 + ++next;
    p.Bottom = 1000 + ++next;
    // Flags that are on by default are turned off here, and the next loop turns on those that are
    // off, so a flag that save or load leaves out comes back with its default and fails the
    // comparison.
    for (RelaxedAtomic<int> MPreferences::*flag :
        { &MPreferences::Scramble, &MPreferences::ShowReadOnlyNotice, &MPreferences::AutoCheckForUpdates,
            &MPreferences::ShowNotifications, &MPreferences::ShowTips, &MPreferences::MultiThreaded,
            &MPreferences::WarnOnHeadingClick, &MPreferences::NameLine, &MPreferences::DateLine, &MPreferences::PeriodLine,
            &MPreferences::Version, &MPreferences::PageNum, &MPreferences::NimbraRememberEmail })
        p.*flag = 0;
    for (RelaxedAtomic<int> MPreferences::*flag :
        { &MPreferences::LargeToolbarIcons, &MPreferences::DefaultPageOrientation, &MPreferences::AdditionalLine,
            &MPreferences::ShowPunchHoles, &MPreferences::NimbraAutoSignOut })
        p.*flag = 1;
    // The two escaped bytes are one UTF-8 character, there to show that text beyond ASCII survives
    // the store.
    p.Subtitle = "Sub \xC3\xA9";
    p.Title = "Quiz";
    p.NameLineLabel = "Student";
    p.DateLineLabel = "Day";
    p.PeriodLineLabel = "Hour";
    p.AdditionalLineLabel = "Seat";
    p.save();

    MPreferences q = loaded();
    // A new field must be added to this list as well as set above: one that is missing here isn't
    // checked, and one left at its default would pass even if it were never saved.
    for (RelaxedAtomic<int> MPreferences::*field :
        { &MPreferences::ColorScheme, &MPreferences::GreatIntStyle, &MPreferences::CombinatoricsStyle,
            &MPreferences::VectorStyle, &MPreferences::Units, &MPreferences::VariablePreference, &MPreferences::TightLayout,
            &MPreferences::Scramble, &MPreferences::ShowReadOnlyNotice, &MPreferences::MergeMethod,
            &MPreferences::AutoCheckForUpdates, &MPreferences::ShowNotifications, &MPreferences::ShowTips,
            &MPreferences::MultiThreaded, &MPreferences::WarnOnHeadingClick, &MPreferences::SortBy, &MPreferences::UseHttps,
            &MPreferences::LargeToolbarIcons, &MPreferences::DefaultPageSize, &MPreferences::DefaultPageOrientation,
            &MPreferences::Left, &MPreferences::Top, &MPreferences::Right, &MPreferences::Bottom, &MPreferences::NameLine,
            &MPreferences::DateLine, &MPreferences::PeriodLine, &MPreferences::Version, &MPreferences::AdditionalLine,
            &MPreferences::NumChoices, &MPreferences::NoneOfThese, &MPreferences::ShowPunchHoles, &MPreferences::PageNum,
            &MPreferences::NimbraRememberEmail, &MPreferences::NimbraAutoSignOut })
        EXPECT_EQ(q.*field, p.*field);
    EXPECT_DOUBLE_EQ(q.LineThickness, 1.4);
    for (CString MPreferences::*text : { &MPreferences::Letters, &MPreferences::Subtitle, &MPreferences::Title,
             &MPreferences::NameLineLabel, &MPreferences::DateLineLabel, &MPreferences::PeriodLineLabel,
             &MPreferences::AdditionalLineLabel })
        EXPECT_TRUE(q.*text == p.*text) << (q.*text).data();

    // The stored forms: factor as hundredths, the paper size as its code, a real boolean.
    EXPECT_EQ(stored("LineThickness").toInt(), 140);
    EXPECT_EQ(stored("DefaultPageSize2").toInt(), 1002);
    // A save writes the newer key only; the older one, with its own codes, stays absent.
    EXPECT_FALSE(hasKey("DefaultPageSize"));
    // A stored 1 would read as "1", so the text "true" proves the boolean type.
    EXPECT_EQ(stored("TightLayout").toString(), QStringLiteral("true"));
    EXPECT_EQ(stored("Auto check for updates").toInt(), 0);
    EXPECT_EQ(stored("Sort By").toInt(), 1);
}

TEST_F(PreferencesTest, SavingNeverCreatesUseHttpsAndKeepsAStoredOne)
{
    MPreferences p = loaded();
    // Saved twice, since the second save starts from a store the first has already filled.
    p.save();
    p.save();
    EXPECT_FALSE(hasKey("UseHttps"));

    store("UseHttps", 2);
    MPreferences q = loaded();
    q.save();
    EXPECT_EQ(stored("UseHttps").toInt(), 2);
}

TEST_F(PreferencesTest, SavingWritesTheRunningVersion)
{
    theGlobalObject.productInfo.setUp();
    MPreferences p = loaded();
    // The field's own value is ignored: save writes the version from productInfo, which setUp
    // filled, so 1.23 never reaches the store.
    p.LastRunVersion = "1.23";
    p.save();
    EXPECT_EQ(stored("LastRunVersion").toString(), QStringLiteral("3.07"));
    EXPECT_TRUE(loaded().LastRunVersion == "3.07");
}

TEST_F(PreferencesTest, NarrowingIsSharedAndPure)
{
    MPreferences p;
    p.setDefaults();
    // Each value breaks its rule. 1e300 is far too large to be turned into an int of hundredths,
    // so the factor has to be checked before any such conversion, and the empty Letters is too
    // short, like "AB" in the table above.
    p.NumChoices = 9;
    p.GreatIntStyle = 0;
    p.LineThickness = 1e300;
    p.Letters = "";
    const MPreferences n = p.narrowed();
    EXPECT_EQ(n.NumChoices, 4);
    EXPECT_EQ(n.GreatIntStyle, 1);
    EXPECT_DOUBLE_EQ(n.LineThickness, 1.0);
    EXPECT_TRUE(n.Letters == "ABCDE");
    EXPECT_EQ(p.NumChoices, 9); // the input is untouched
}

TEST_F(PreferencesTest, ChooseMergeMethodAsksOnlyWhenSetToAsk)
{
    struct Case
    {
        int stored;
        bool asked;
        // The answer holds whether the question was confirmed, the method for this time and the
        // value to keep as the preference.
        MPreferences::MergeAnswer answer;
        int expectedResult;
        int expectedStored;
    };
    // 0 and 1 are settled choices and are returned without a question. 2 means ask: the row {
    // true, 1, 2 } returns 1 but keeps 2, so the next call would ask again, and a cancelled
    // question returns 3 and changes nothing, whatever else the answer holds.
    const Case cases[] = {
        { 0, false, {}, 0, 0 },
        { 1, false, {}, 1, 1 },
        { 2, true, { true, 1, 1 }, 1, 1 },  // append, remembered
        { 2, true, { true, 1, 2 }, 1, 2 },  // append, not remembered
        { 2, true, { true, 0, 0 }, 0, 0 },  // together, remembered
        { 2, true, { false, 1, 1 }, 3, 2 }, // cancelled
    };
    // The query is a static shared by the whole process, so it has to be put back for later tests.
    // The checks on the way use EXPECT, as a failed ASSERT would return before the last line
    // restores it.
    const auto saved = MPreferences::mergeMethodQuery;
    for (const Case& c : cases) {
        bool asked = false;
        // The lambda refers to asked and c, which end with each pass; the next pass or the null
        // below replaces it before it could be called again.
        MPreferences::mergeMethodQuery = [&] {
            asked = true;
            return c.answer;
        };
        MPreferences p;
        p.setDefaults();
        p.MergeMethod = c.stored;
        EXPECT_EQ(p.chooseMergeMethod(), c.expectedResult);
        EXPECT_EQ(p.MergeMethod, c.expectedStored);
        EXPECT_EQ(asked, c.asked);
    }
    MPreferences::mergeMethodQuery = nullptr;
    MPreferences p;
    p.setDefaults();
    EXPECT_EQ(p.chooseMergeMethod(), 3); // nobody to ask counts as cancelled
    MPreferences::mergeMethodQuery = saved;
}

TEST_F(PreferencesTest, SmallConversions)
{
    // Older and newer codes share one function: 0 and 1003 both mean 7, 3 and 1002 both mean 1. An
    // unknown code falls back to 0, and an id without a code of its own, such as 5, to 1001, so
    // that id would come back from the store as 0.
    const std::pair<int, int> fromCode[] = { { 0, 7 }, { 1003, 7 }, { 3, 1 }, { 1002, 1 }, { 1001, 0 }, { 2, 0 }, { -1, 0 } };
    for (auto [code, id] : fromCode)
        EXPECT_EQ(MPreferences::pageSizeIdFromCode(code), id) << code;
    const std::pair<int, int> toCode[] = { { 7, 1003 }, { 1, 1002 }, { 0, 1001 }, { 5, 1001 } };
    for (auto [id, code] : toCode)
        EXPECT_EQ(MPreferences::pageSizeCode(id), code) << id;

    MPreferences p;
    p.setDefaults();
    EXPECT_EQ(p.toolbarIconSize(), QSize(16, 16));
    p.LargeToolbarIcons = 1;
    EXPECT_EQ(p.toolbarIconSize(), QSize(32, 32));

    // These numbers start at 1, so 0 is unknown, while the vector styles below start at 0.
    EXPECT_EQ(MPreferences::greatIntStyleName(2), QStringLiteral("HollowBracket"));
    EXPECT_EQ(MPreferences::greatIntStyleName(0), QStringLiteral("Unknown"));
    EXPECT_EQ(MPreferences::combinatoricsStyleName(1), QStringLiteral("Function"));
    EXPECT_EQ(MPreferences::vectorStyleName(0), QStringLiteral("Bold"));
    EXPECT_EQ(MPreferences::unitsName(2), QStringLiteral("Imperial"));
    EXPECT_EQ(MPreferences::variablePreferenceName(1), QStringLiteral("PreferX"));
    EXPECT_EQ(MPreferences::noneOfTheseName(2), QStringLiteral("Always"));
    EXPECT_EQ(MPreferences::noneOfTheseName(3), QStringLiteral("Unknown"));
}

TEST_F(PreferencesTest, DateSettersWriteAtOnceAndLoadersReadBack)
{
    MPreferences p;
    // No save follows: the setter itself has to reach the store.
    p.setLastUpdateCheck(QDate(2026, 1, 2));
    p.setNextNotificationCheck(QDate(2026, 2, 3));
    EXPECT_EQ(stored("LastUpdateCheck").toDate(), QDate(2026, 1, 2));

    // q is neither loaded nor given defaults, so the dates can only come from the two loaders.
    MPreferences q;
    q.loadLastUpdateCheck();
    q.loadNextNotificationCheck();
    EXPECT_EQ(q.LastUpdateCheck, QDate(2026, 1, 2));
    EXPECT_EQ(q.NextNotificationCheck, QDate(2026, 2, 3));

    // Saving leaves the dates to their setters; defaults keep them.
    q.setDefaults();
    EXPECT_EQ(q.LastUpdateCheck, QDate(2026, 1, 2));
    // With the key removed while q still holds the date, a save that wrote dates would bring it
    // back.
    QSettings().remove(QStringLiteral("Defaults/LastUpdateCheck"));
    q.save();
    EXPECT_FALSE(hasKey("LastUpdateCheck"));
}

} // namespace
