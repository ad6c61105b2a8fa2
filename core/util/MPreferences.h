#pragma once

#include "core/model/CString.h"
#include "core/util/RelaxedAtomic.h"
#include <QtCore/QDate>
#include <functional>

class MHeading;
class QSettings;
class QSize;

// The teacher's preferences, kept in the settings store under group "Defaults", one key
// per field (the member is the key without blanks; "DefaultPageSize2" is DefaultPageSize).
// Question threads read numbers while the GUI thread may write them, hence the relaxed
// atomics; texts and dates change only while no run is going on (the dialogs are modal).
// The live record is theGlobalObject.preferences.
class MPreferences
{
public:
    enum GreatIntNotation : int
    {
        GreatIntSingleBracket = 1,
        GreatIntHollowBracket = 2,
        GreatIntFloor = 3
    };
    enum CombinatoricsNotation : int
    {
        CombinatoricsSubscript = 0,
        CombinatoricsFunction = 1
    };

    // Texts empty and dates null; the other fields get values only from setDefaults.
    MPreferences() = default;

    void setDefaults();
    void load();
    // False when the settings could not be written (a home folder that cannot be written);
    // the first such failure is told (setSaveFailureNotice).
    bool save() const;
    // Installs what tells the teacher that changed preferences will not last (the
    // application layer's message); it runs at the first failed save after it was installed.
    static void setSaveFailureNotice(std::function<void()> notice);

    // The read rules: every field narrowed to what the preferences dialog can give, values
    // outside a rule taking the rule's fallback. The loader and the dialog share it.
    MPreferences narrowed() const;

    // The merge method for merging a file: the stored one, or the teacher's answer when it
    // is "ask each time" (3 when the question is cancelled).
    int chooseMergeMethod();
    struct MergeAnswer
    {
        bool accepted = false;
        int selectedMethod = 0;
        int methodToRemember = 2;
    };
    // Asks the teacher how to merge; the application layer installs the dialog. Without
    // one the question counts as cancelled.
    static std::function<MergeAnswer()> mergeMethodQuery;

    QSize toolbarIconSize() const;

    // The heading of a new assignment: the preferred titles and line labels, version 1, and
    // the lines shown that the preferences switch on. Defined by the document layer, which
    // owns the heading class.
    MHeading makeHeading() const;

    static int pageSizeIdFromCode(int code);
    static int pageSizeCode(int pageSizeId);

    static QDate readLastUpdateCheck(QSettings& defaultsGroup);
    static QDate readNextNotificationCheck(QSettings& defaultsGroup);
    void loadLastUpdateCheck();
    void loadNextNotificationCheck();
    void setLastUpdateCheck(const QDate& date);
    void setNextNotificationCheck(const QDate& date);

    static QString greatIntStyleName(int value);
    static QString combinatoricsStyleName(int value);
    static QString vectorStyleName(int value);
    static QString unitsName(int value);
    static QString variablePreferenceName(int value);
    static QString noneOfTheseName(int value);

    // Fields in stored order.
    RelaxedAtomic<int> ColorScheme;
    RelaxedAtomic<int> GreatIntStyle;
    RelaxedAtomic<int> CombinatoricsStyle;
    RelaxedAtomic<int> VectorStyle;
    RelaxedAtomic<int> Units;
    RelaxedAtomic<int> VariablePreference;
    RelaxedAtomic<double> LineThickness;
    CString Letters;
    RelaxedAtomic<int> TightLayout;
    RelaxedAtomic<int> Scramble;
    RelaxedAtomic<int> ShowReadOnlyNotice;
    RelaxedAtomic<int> MergeMethod;
    RelaxedAtomic<int> AutoCheckForUpdates;
    RelaxedAtomic<int> ShowNotifications;
    RelaxedAtomic<int> ShowTips;
    RelaxedAtomic<int> MultiThreaded;
    RelaxedAtomic<int> WarnOnHeadingClick;
    RelaxedAtomic<int> SortBy;
    RelaxedAtomic<int> UseHttps;
    RelaxedAtomic<int> LargeToolbarIcons;
    RelaxedAtomic<int> DefaultPageSize; // a QPageSize identifier: Letter 0, Legal 1, A4 7
    RelaxedAtomic<int> DefaultPageOrientation;
    RelaxedAtomic<int> Left;
    RelaxedAtomic<int> Top;
    RelaxedAtomic<int> Right;
    RelaxedAtomic<int> Bottom;
    CString Subtitle;
    CString Title;
    CString NameLineLabel;
    CString DateLineLabel;
    CString PeriodLineLabel;
    CString AdditionalLineLabel;
    RelaxedAtomic<int> NameLine;
    RelaxedAtomic<int> DateLine;
    RelaxedAtomic<int> PeriodLine;
    RelaxedAtomic<int> Version;
    RelaxedAtomic<int> AdditionalLine;
    RelaxedAtomic<int> NumChoices;
    RelaxedAtomic<int> NoneOfThese;
    RelaxedAtomic<int> ShowPunchHoles;
    RelaxedAtomic<int> PageNum;
    RelaxedAtomic<int> NimbraRememberEmail;
    RelaxedAtomic<int> NimbraAutoSignOut;
    CString LastRunVersion;
    QDate LastUpdateCheck;
    QDate NextNotificationCheck;
};
