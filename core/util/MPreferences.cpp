/*
 * Moves the teacher's preferences between QSettings and memory and supplies their defaults and
 * range checks. Two tables pair a settings key with a pointer to a member; setDefaults, load,
 * narrowed and save loop over one or both, while line thickness, tight layout, paper size and
 * dates are handled beside the loops. load builds a local record from defaults and stored values,
 * passes it through narrowed and only then assigns it to the object. save writes the members as
 * they stand, without narrowing. The organisation and application names must be set first, since
 * QSettings finds the store by them.
 */
#include "core/util/MPreferences.h"

#include "core/util/MGlobalObject.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QSize>
#include <cmath>
#include <utility>

std::function<MPreferences::MergeAnswer()> MPreferences::mergeMethodQuery;

namespace {

const char* const defaultsGroup = "Defaults";

// A stored integer in [low, high] is kept; any other becomes the fallback. Every integer
// read rule has this form: "nonzero becomes 1" is [0, 0] falling back to 1, "2 and 3 kept,
// else 1" is [2, 3] falling back to 1, and a value "as stored" is bounded by what the
// preferences dialog can give, falling back to the default.
struct IntRule
{
    int low;
    int high;
    int fallback;
    // The fallback may lie outside [low, high]: with { 2, 3, 1 } a 3 stays 3, while 0, 1 and 9 all
    // give 1. Narrowing twice gives the same result as once, because such a fallback maps to
    // itself.
    int narrow(int value) const { return value >= low && value <= high ? value : fallback; }
};

// The default and the rule's fallback serve different cases and may differ. For "GreatIntStyle" a
// missing or non-integer entry gives the default 3, while a stored 9 is an integer outside the
// rule and gives 1.
struct IntField
{
    // Must match the stored spelling exactly, blanks included; a changed key makes load miss the
    // value users already have.
    const char* key;
    RelaxedAtomic<int> MPreferences::*member;
    int defaultValue;
    IntRule rule;
};

// Margins in twips: the margins page allows 8 in (20 cm) at the sides and 10 in (25 cm)
// at the top and bottom.
constexpr int sideMarginCap = 11520;
// With 1440 twips to the inch, 8 * 1440 = 11520 and 10 * 1440 = 14400.
constexpr int edgeMarginCap = 14400;

// The integer fields, in stored order. "TightLayout" (a boolean), "LineThickness" (a
// factor), the paper size (a code) and the texts and dates have their own forms below.
const IntField intFields[] = {
    { "ColorScheme", &MPreferences::ColorScheme, 0, { 1, 2, 0 } },
    { "GreatIntStyle", &MPreferences::GreatIntStyle, 3, { 2, 3, 1 } },
    { "CombinatoricsStyle", &MPreferences::CombinatoricsStyle, 0, { 0, 0, 1 } },
    { "VectorStyle", &MPreferences::VectorStyle, 0, { 0, 0, 1 } },
    { "Units", &MPreferences::Units, 0, { 0, 1, 2 } },
    { "VariablePreference", &MPreferences::VariablePreference, 0, { 0, 0, 1 } },
    { "Scramble", &MPreferences::Scramble, 1, { 0, 1, 1 } },
    { "ShowReadOnlyNotice", &MPreferences::ShowReadOnlyNotice, 1, { 0, 1, 1 } },
    { "MergeMethod", &MPreferences::MergeMethod, 2, { 0, 2, 1 } },
    { "Auto check for updates", &MPreferences::AutoCheckForUpdates, 1, { 0, 1, 1 } },
    { "ShowNotifications", &MPreferences::ShowNotifications, 1, { 0, 1, 1 } },
    { "ShowTips", &MPreferences::ShowTips, 1, { 0, 1, 1 } },
    { "MultiThreaded", &MPreferences::MultiThreaded, 1, { 0, 1, 1 } },
    { "WarnOnHeadingClick", &MPreferences::WarnOnHeadingClick, 1, { 0, 1, 1 } },
    { "Sort By", &MPreferences::SortBy, 0, { 0, 0, 1 } },
    { "UseHttps", &MPreferences::UseHttps, 0, { 1, 2, 0 } },
    { "LargeToolbarIcons", &MPreferences::LargeToolbarIcons, 0, { 0, 1, 0 } },
    { "DefaultPageOrientation", &MPreferences::DefaultPageOrientation, 0, { 0, 1, 0 } },
    { "Left", &MPreferences::Left, 972, { 0, sideMarginCap, 972 } },
    { "Top", &MPreferences::Top, 576, { 0, edgeMarginCap, 576 } },
    { "Right", &MPreferences::Right, 720, { 0, sideMarginCap, 720 } },
    { "Bottom", &MPreferences::Bottom, 432, { 0, edgeMarginCap, 432 } },
    { "NameLine", &MPreferences::NameLine, 1, { 0, 1, 1 } },
    { "DateLine", &MPreferences::DateLine, 1, { 0, 1, 1 } },
    { "PeriodLine", &MPreferences::PeriodLine, 1, { 0, 1, 1 } },
    { "Version", &MPreferences::Version, 1, { 0, 1, 1 } },
    { "AdditionalLine", &MPreferences::AdditionalLine, 0, { 0, 1, 0 } },
    { "NumChoices", &MPreferences::NumChoices, 4, { 2, 5, 4 } },
    { "NoneOfThese", &MPreferences::NoneOfThese, 0, { 0, 1, 2 } },
    { "ShowPunchHoles", &MPreferences::ShowPunchHoles, 0, { 0, 1, 0 } },
    { "PageNum", &MPreferences::PageNum, 1, { 0, 1, 1 } },
    { "NimbraRememberEmail", &MPreferences::NimbraRememberEmail, 1, { 0, 1, 1 } },
    { "NimbraAutoSignOut", &MPreferences::NimbraAutoSignOut, 0, { 0, 1, 0 } },
};

// Has no default or rule of its own: load takes the default from a record filled by setDefaults,
// and of the texts narrowed checks just Letters.
struct TextField
{
    const char* key;
    CString MPreferences::*member;
};

// LastRunVersion is listed so that load reads it; save skips this row and writes the running
// program's version instead.
const TextField textFields[] = {
    { "Letters", &MPreferences::Letters },
    { "Subtitle", &MPreferences::Subtitle },
    { "Title", &MPreferences::Title },
    { "NameLineLabel", &MPreferences::NameLineLabel },
    { "DateLineLabel", &MPreferences::DateLineLabel },
    { "PeriodLineLabel", &MPreferences::PeriodLineLabel },
    { "AdditionalLineLabel", &MPreferences::AdditionalLineLabel },
    { "LastRunVersion", &MPreferences::LastRunVersion },
};

const char* const defaultLetters = "ABCDE";

// The line factors the general page offers are 1.0, 1.4 and 2.0; stored as hundredths.
constexpr int thicknessDefault = 100;
// Keeps factors between the offered ones too: 125 stays 125, while 250 falls back to 100.
constexpr IntRule thicknessRule { 100, 200, thicknessDefault };

// Choice letters as the multiple-choice page accepts them: after removing blanks and
// dashes, five or ten ASCII letters. Anything else would leave choices without a letter.
bool acceptableLetters(const CString& letters)
{
    // Blanks and dashes are removed from a copy, so "A-B-C-D-E" is accepted and keeps its dashes
    // in the record.
    CString bare(letters);
    bare.Remove(' ');
    bare.Remove('-');
    if (bare.GetLength() != 5 && bare.GetLength() != 10)
        return false;
    for (int i = 0; i < bare.GetLength(); ++i) {
        const char ch = bare.GetAt(i);
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')))
            return false;
    }
    return true;
}

int thicknessHundredths(double factor)
{
    // Tested before the conversion, since NaN, infinity or a huge factor has no int value; at the
    // limit, 1e6 * 100 = 1e8 still fits.
    if (!std::isfinite(factor) || std::fabs(factor) > 1e6)
        return thicknessDefault;
    return static_cast<int>(std::lround(factor * 100.0));
}

QString valueName(int value, std::initializer_list<std::pair<int, const char*>> names)
{
    for (const auto& [code, name] : names)
        if (code == value)
            return QString::fromLatin1(name);
    return QStringLiteral("Unknown");
}

// The lookup goes by context, source text and disambiguation together, so changing one of them
// loses the existing translation. The text is resolved at the call, so the translator has to be
// installed by then.
QString translated(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("MPreferences", text, disambiguation);
}

// A stored integer, or the fallback when the key is missing or holds no integer: a value
// that reads as garbage must not become 0 (a margin of nothing puts text at the paper's edge).
int storedInt(const QSettings& settings, const QString& key, int fallback)
{
    // A missing key yields the fallback itself with ok true; a stored "abc" yields 0 with ok
    // false, which is why ok decides and not the value.
    bool ok = false;
    const int value = settings.value(key, fallback).toInt(&ok);
    return ok ? value : fallback;
}

// What tells of a failed save, and whether it is still to run. GUI thread only.
std::function<void()>& saveFailureNotice()
{
    // Local to the function so that it is constructed on first use, whatever the order in which
    // other static objects are initialised.
    static std::function<void()> notice;
    return notice;
}
// Cleared by save once the notice has run, and set again when a notice is installed.
bool saveFailureToBeTold = true;

} // namespace

void MPreferences::setSaveFailureNotice(std::function<void()> notice)
{
    saveFailureNotice() = std::move(notice);
    saveFailureToBeTold = true;
}

// Needs the product record to be set up, because the subtitle comes from its short name. The two
// check dates are left untouched.
void MPreferences::setDefaults()
{
    for (const IntField& field : intFields)
        (this->*field.member) = field.defaultValue;
    LineThickness = 1.0;
    Letters = defaultLetters;
    TightLayout = 0;
    DefaultPageSize = 0;
    Subtitle = CString(theGlobalObject.productInfo.shortName);
    Title = CString(translated("Assignment"));
    NameLineLabel = CString(translated("Name", "Name of student"));
    DateLineLabel = CString(translated("Date"));
    PeriodLineLabel = CString(translated("Period", "Period of school, ie period 2"));
    AdditionalLineLabel = CString();
    LastRunVersion = CString();
}

// Works on a copy and leaves this record unchanged. Texts other than Letters, and the dates, pass
// through as they are.
MPreferences MPreferences::narrowed() const
{
    MPreferences result(*this);
    for (const IntField& field : intFields)
        (result.*field.member) = field.rule.narrow((this->*field.member).load());
    // Checked as hundredths: 1.4 becomes 140 and returns as 1.4, while 2.5 becomes 250, falls back
    // to 100 and returns as 1.0.
    result.LineThickness = thicknessRule.narrow(thicknessHundredths(LineThickness)) / 100.0;
    result.TightLayout = TightLayout.load() != 0 ? 1 : 0;
    // The round trip turns an unsupported identifier into Letter: 5 gives code 1001, which gives
    // 0.
    result.DefaultPageSize = pageSizeIdFromCode(pageSizeCode(DefaultPageSize));
    if (!acceptableLetters(Letters))
        result.Letters = defaultLetters;
    return result;
}

void MPreferences::load()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(defaultsGroup));
    MPreferences defaults;
    defaults.setDefaults();

    // Everything is read into this local record, so question threads do not see a raw stored value
    // in the live one before it has been narrowed.
    MPreferences stored(defaults);
    for (const IntField& field : intFields)
        (stored.*field.member) = storedInt(settings, QLatin1String(field.key), field.defaultValue);
    // The default applies just to a missing key. A text stored as empty stays empty, except
    // Letters, which narrowed replaces.
    for (const TextField& field : textFields)
        stored.*field.member = CString(settings.value(QLatin1String(field.key), (defaults.*field.member).ToQString()).toString());
    stored.LineThickness = storedInt(settings, QStringLiteral("LineThickness"), thicknessDefault) / 100.0;
    // Read as a boolean because save writes one; a stored "true" is no integer and would fail in
    // storedInt.
    stored.TightLayout = settings.value(QStringLiteral("TightLayout"), false).toBool() ? 1 : 0;
    // The older key held an earlier Qt's page size numbers (0 A4, 2 Letter, 3 Legal), which
    // the code mapping also understands.
    const int code = settings.contains(QStringLiteral("DefaultPageSize2"))
        ? storedInt(settings, QStringLiteral("DefaultPageSize2"), 0)
        : storedInt(settings, QStringLiteral("DefaultPageSize"), 2);
    // With neither key present the code is 2, which maps to identifier 0, Letter.
    stored.DefaultPageSize = pageSizeIdFromCode(code);
    stored.LastUpdateCheck = readLastUpdateCheck(settings);
    stored.NextNotificationCheck = readNextNotificationCheck(settings);

    *this = stored.narrowed();
}

// Stores neither check date; their setters write them. The return value is known only after the
// sync, since setValue merely queues the change.
bool MPreferences::save() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(defaultsGroup));
    for (const IntField& field : intFields) {
        const int value = (this->*field.member).load();
        if (field.member == &MPreferences::ColorScheme)
            continue; // written last
        // No page edits it, so saving never creates the key.
        if (field.member == &MPreferences::UseHttps && value == 0)
            continue;
        settings.setValue(QLatin1String(field.key), value);
    }
    for (const TextField& field : textFields) {
        // The member keeps the version that load found, so callers can still compare it with the
        // running one after a save.
        if (field.member == &MPreferences::LastRunVersion)
            continue;
        settings.setValue(QLatin1String(field.key), (this->*field.member).ToQString());
    }
    settings.setValue(QStringLiteral("LineThickness"), thicknessHundredths(LineThickness));
    settings.setValue(QStringLiteral("TightLayout"), TightLayout.load() == 1);
    // Only the newer key is written, and load prefers it from then on.
    settings.setValue(QStringLiteral("DefaultPageSize2"), pageSizeCode(DefaultPageSize));
    settings.setValue(QStringLiteral("LastRunVersion"), theGlobalObject.productInfo.version.print(2).ToQString());
    settings.setValue(QStringLiteral("ColorScheme"), ColorScheme.load());
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    theGlobalObject.log.log(MLogFile::Warning, "Could not write the preferences to '%s' (status %d)",
        settings.fileName().toLocal8Bit().constData(), int(settings.status()));
    // A failure while no notice is installed does not use up the one announcement.
    if (saveFailureToBeTold && saveFailureNotice()) {
        // Cleared before the call, so a save made from inside the notice cannot run it again.
        saveFailureToBeTold = false;
        saveFailureNotice()();
    }
    return false;
}

// 2 means "ask each time", so another stored value is returned without a question. Both ways of
// getting no answer return 3 and leave the preference alone.
int MPreferences::chooseMergeMethod()
{
    if (MergeMethod != 2)
        return MergeMethod;
    if (!mergeMethodQuery)
        return 3;
    const MergeAnswer answer = mergeMethodQuery();
    if (!answer.accepted)
        return 3;
    // The remembered method may differ from the one used now: selecting 1 and remembering 2 merges
    // with 1 and asks again next time. This changes memory only; storing it takes a save.
    MergeMethod = answer.methodToRemember;
    return answer.selectedMethod;
}

QSize MPreferences::toolbarIconSize() const
{
    return LargeToolbarIcons != 0 ? QSize(32, 32) : QSize(16, 16);
}

// Accepts two numberings, which do not overlap: the older 0, 2 and 3, and 1001 to 1003 as
// pageSizeCode writes them. Any code not tested here, 2 and 1001 included, means Letter.
int MPreferences::pageSizeIdFromCode(int code)
{
    if (code == 0 || code == 1003)
        return 7;
    if (code == 3 || code == 1002)
        return 1;
    return 0;
}

// Inverse of pageSizeIdFromCode for the identifiers 0, 1 and 7; others are coded as Letter.
int MPreferences::pageSizeCode(int pageSizeId)
{
    if (pageSizeId == 7)
        return 1003;
    if (pageSizeId == 1)
        return 1002;
    return 1001;
}

// The caller must already have opened the "Defaults" group; the parameter hides the constant of
// the same name. A missing or unreadable entry gives an invalid date.
QDate MPreferences::readLastUpdateCheck(QSettings& defaultsGroup)
{
    return defaultsGroup.value(QStringLiteral("LastUpdateCheck")).toDate();
}

QDate MPreferences::readNextNotificationCheck(QSettings& defaultsGroup)
{
    return defaultsGroup.value(QStringLiteral("NextNotificationCheck")).toDate();
}

// Refreshes this one date, so unsaved changes in the other fields survive, which a full load would
// overwrite.
void MPreferences::loadLastUpdateCheck()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(defaultsGroup));
    LastUpdateCheck = readLastUpdateCheck(settings);
}

void MPreferences::loadNextNotificationCheck()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(defaultsGroup));
    NextNotificationCheck = readNextNotificationCheck(settings);
}

// Writes its single key at once, without storing other preferences that have been changed but not
// saved.
void MPreferences::setLastUpdateCheck(const QDate& date)
{
    LastUpdateCheck = date;
    QSettings settings;
    settings.beginGroup(QLatin1String(defaultsGroup));
    settings.setValue(QStringLiteral("LastUpdateCheck"), date);
    settings.sync();
}

void MPreferences::setNextNotificationCheck(const QDate& date)
{
    NextNotificationCheck = date;
    QSettings settings;
    settings.beginGroup(QLatin1String(defaultsGroup));
    settings.setValue(QStringLiteral("NextNotificationCheck"), date);
    settings.sync();
}

// Expects a narrowed value: a stored 0 is narrowed to 1 and named "SingleBracket", but passed here
// directly it gives "Unknown".
QString MPreferences::greatIntStyleName(int value)
{
    return valueName(value, { { 1, "SingleBracket" }, { 2, "HollowBracket" }, { 3, "Floor" } });
}

QString MPreferences::combinatoricsStyleName(int value)
{
    return valueName(value, { { 0, "Subscript" }, { 1, "Function" } });
}

QString MPreferences::vectorStyleName(int value)
{
    return valueName(value, { { 0, "Bold" }, { 1, "Arrow" } });
}

QString MPreferences::unitsName(int value)
{
    return valueName(value, { { 0, "Either" }, { 1, "Metric" }, { 2, "Imperial" } });
}

QString MPreferences::variablePreferenceName(int value)
{
    return valueName(value, { { 0, "TopicDefault" }, { 1, "PreferX" } });
}

QString MPreferences::noneOfTheseName(int value)
{
    return valueName(value, { { 0, "Never" }, { 1, "Sometimes" }, { 2, "Always" } });
}
