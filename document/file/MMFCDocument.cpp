/*
 * Reads the two older assignment layouts into a plain holder of settings and question sets, which
 * MDocument::loadLegacy then moves into the live document. load picks the layout: data that opens
 * with the magic numbers goes to loadV2, which reads values by key, and the rest goes to
 * serializeV1, which reads them by position. Both fill the same fields over the defaults set at
 * construction. A false result means the data was not taken and leaves the archive wherever
 * reading stopped, so the caller must seek back before another reader tries. The heading fields
 * reach the document through MHeading::setFromLegacyDocument at the end.
 */
#include "document/file/MMFCDocument.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/model/MSerializeHelper.h"
#include "core/util/MGlobalObject.h"
#include "document/DocumentPrompts.h"
#include "document/MGenerator.h"
#include "document/assignment/MHeading.h"
#include "document/file/AssignmentFile.h"

ZV_IMPLEMENT_SERIAL(MMFCDocument, "CObject", 1)

namespace {

qint32 readLegacyInt(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 v = 0;
    ar >> v;
    return v;
}

qint16 readLegacyShort(CArchive& ar)
{
    requireArchiveBytes(ar, 2);
    short v = 0;
    ar >> v;
    return v;
}

// The width is read in a statement of its own because C++ does not fix the order in which call
// arguments are evaluated. Two reads inside one call could swap width and height.
MIntSize readLegacySize(CArchive& ar)
{
    const qint32 cx = readLegacyInt(ar);
    return MIntSize(cx, readLegacyInt(ar));
}

// Stored as left, top, right, bottom. Three sides are read ahead for the same reason as in
// readLegacySize; a single read left in the call has nothing to be reordered with.
MIntRect readLegacyRect(CArchive& ar)
{
    const qint32 left = readLegacyInt(ar);
    const qint32 top = readLegacyInt(ar);
    const qint32 right = readLegacyInt(ar);
    return MIntRect(left, top, right, readLegacyInt(ar));
}

} // namespace

MMFCDocument::MMFCDocument() { setDefaults(); }

MMFCDocument::~MMFCDocument() { deleteSets(); }

// The list owns its sets. Sets that loadLegacy has already moved to the document are no longer in
// it, so the destructor deletes just what was left behind.
void MMFCDocument::deleteSets()
{
    while (!questionSets.IsEmpty())
        delete questionSets.RemoveHead();
}

// These values also stand in for what a layout does not store: serializeV1 reads no name, date,
// period or additional label and no additional-field flag, so those keep the user's preferences.
void MMFCDocument::setDefaults()
{
    const MPreferences& prefs = theGlobalObject.preferences;
    deleteSets();
    answersRevealed = 0;
    startNumber = 1;
    physicalPageSize = MIntSize(12240, 15840);
    desiredMargins = MIntRect(prefs.Left, prefs.Top, prefs.Right, prefs.Bottom);
    // Needs the paper size and margins assigned above. With margins of 720 on each side, 12240 by
    // 15840 leaves 10800 by 14400.
    pageSize = MIntSize(physicalPageSize.cx - desiredMargins.right - desiredMargins.left,
        physicalPageSize.cy - desiredMargins.bottom - desiredMargins.top);
    paperSizeCode = 1;
    orientation = 1;
    minMargins = MIntRect(360, 360, 360, 360);
    subtitle = prefs.Subtitle;
    title = prefs.Title;
    nameLabel = prefs.NameLineLabel;
    dateLabel = prefs.DateLineLabel;
    periodLabel = prefs.PeriodLineLabel;
    additionalLabel = prefs.AdditionalLineLabel;
    docVersion = 1;
    includeNameLine = prefs.NameLine;
    includeDateLine = prefs.DateLine;
    includePeriodLine = prefs.PeriodLine;
    includeAdditionalField = prefs.AdditionalLine;
    includeVersion = prefs.Version;
}

// Fields may be half overwritten after a failure, but the sets read so far are deleted. loadLegacy
// uses a fresh object for each attempt and drops it when this returns false.
bool MMFCDocument::load(CArchive& ar)
{
    MLogFile& log = theGlobalObject.log;
    const bool fromFile = !ar.IsBuffered();
    const char* source = fromFile ? "file" : "memory";
    const int fileLevel = fromFile ? MLogFile::Information : MLogFile::Debug;
    log.log(fileLevel, "Loading from %s - Begin", source);
    log.log(fileLevel, "Loading from %s - Info {%llu, '%s'}", source,
        static_cast<unsigned long long>(ar.BytesRemaining()), ar.fileName().toUtf8().constData());

    // Sixteen bytes hold the magic numbers alone, so at least one more must follow before the
    // keyed layout is considered. Shorter data falls through to the v1 reader.
    if (ar.BytesRemaining() > 16) {
        log.log(MLogFile::Debug, "Loading from %s - Reading flags", source);
        if (AssignmentFile::peekMagic(ar))
            return loadV2(ar, source, fileLevel);
    }

    log.log(fileLevel, "Loading from %s - Using v1 logic", source);
    // The v1 layout has no signature to test, so unrelated data also arrives here and is turned
    // away by an exception while reading.
    try {
        serializeV1(ar);
    } catch (const MException& e) {
        log.log(MLogFile::Error, "Loading from %s v1 - EXCEPTION: %s", source, e.what());
        deleteSets();
        return false;
    }
    // The v1 stream has no such field of its own, so the first set speaks for the whole
    // assignment; with no sets the default 0 stays. The cast relies on takeQuestionSets having
    // refused anything that is not a question set.
    if (!questionSets.IsEmpty())
        answersRevealed = static_cast<MGenerator*>(questionSets.GetAt(questionSets.GetHeadPosition()))->answersRevealed();
    return true;
}

bool MMFCDocument::loadV2(CArchive& ar, const char* source, int fileLevel)
{
    MLogFile& log = theGlobalObject.log;
    log.log(fileLevel, "Loading from %s - Using v2 logic", source);
    // peekMagic did not move the position, so the four 4-byte numbers still have to be skipped to
    // reach the version.
    char magic[16];
    ar.Read(magic, 16);
    // This read is outside the try below, so an exception for a truncated version field passes
    // through load and is caught in loadLegacy.
    const qint32 version = readLegacyInt(ar);
    log.log(MLogFile::Debug, "Loading from %s - Serial version is %i", source, version);
    if (version != AssignmentFile::kOlderLayoutVersion) {
        // Current files carry the same magic numbers: any other version is the current
        // reader's to take or to refuse, and it logs a failure itself when there is one.
        log.log(MLogFile::Debug, "Loading from %s - Version %i is not the older layout; left to the current reader",
            source, version);
        return false;
    }

    MSerializeHelper keyed;
    try {
        keyed.load(ar);
        log.log(fileLevel, "Loading from %s - Phase 2", source);
        CObject* list = keyed.getObject("GenericList", true);
        log.log(fileLevel, "Loading from %s - Phase 3", source);
        // Takes over the list and deletes it even when it raises, so the handler has just the sets
        // already moved to clean up.
        AssignmentFile::takeQuestionSets(list, questionSets);
    } catch (const MException& e) {
        log.log(MLogFile::Error, "Loading from %s - EXCEPTION: %s", source, e.what());
        deleteSets();
        return false;
    }

    CString unused;
    keyed.getString("ProductName", unused);
    keyed.getString("ProductVersion", unused);
    keyed.getInt("StartNum", startNumber);
    keyed.getInt("DocVersion", docVersion);
    keyed.getInt("IncludeNameLine", includeNameLine);
    keyed.getInt("IncludeDateLine", includeDateLine);
    keyed.getInt("IncludePeriodLine", includePeriodLine);
    keyed.getInt("IncludeVersion", includeVersion);
    keyed.getInt("IncludeAdditionalField", includeAdditionalField);
    // The two codes are held in 16 bits while the keyed reader fills an int, so they pass through
    // a local and are narrowed.
    int value = 0;
    if (keyed.getInt("PaperSizeCode", value))
        paperSizeCode = static_cast<qint16>(value);
    if (keyed.getInt("Orientation", value))
        orientation = static_cast<qint16>(value);
    keyed.getString("Subtitle", subtitle);
    keyed.getString("Title", title);
    keyed.getString("NameLabel", nameLabel);
    keyed.getString("DateLabel", dateLabel);
    keyed.getString("PeriodLabel", periodLabel);
    keyed.getString("AdditionalLabel", additionalLabel);
    keyed.getSize("PageSize", pageSize);
    keyed.getSize("PhysicalPageSize", physicalPageSize);
    keyed.getRect("DesiredMargins", desiredMargins);
    keyed.getRect("MinMargins", minMargins);
    if (!questionSets.IsEmpty())
        answersRevealed = static_cast<MGenerator*>(questionSets.GetAt(questionSets.GetHeadPosition()))->answersRevealed();

    log.log(fileLevel, "Loading from %s - Phase 4", source);
    log.appendToPrefix("   ");
    // Sets that can be rebuilt are replaced in place, so the list keeps its order. The log prefix
    // is indented for this step, and the same text must be removed afterwards.
    const bool stillReadOnly = AssignmentFile::restoreReadOnlySets(questionSets);
    log.removeFromPrefix("   ");
    log.log(fileLevel, "Loading from %s - Finished", source);
    // The notice needs an archive with a file name, so loading from an unnamed one stays silent.
    if (stillReadOnly && !ar.fileName().isEmpty() && theGlobalObject.preferences.ShowReadOnlyNotice)
        DocumentPrompts::showReadOnlyNotice();
    return true;
}

// Nothing in the stream labels the values: the order and width of these reads are the format, and
// moving one shifts everything after it. The sets come before the version number, so they are
// already in questionSets if a later read fails, and load deletes them.
void MMFCDocument::serializeV1(CArchive& ar)
{
    auto list = std::make_unique<CObList>();
    list->SerializeOwned(ar);
    // release gives the list up because takeQuestionSets deletes it; keeping it in the unique_ptr
    // would delete it twice.
    AssignmentFile::takeQuestionSets(list.release(), questionSets);
    // Anything but 1 is refused, including 0 and negative numbers.
    if (readLegacyInt(ar) != 1)
        throwLoadingFutureVersion();
    startNumber = readLegacyInt(ar);
    pageSize = readLegacySize(ar);
    physicalPageSize = readLegacySize(ar);
    paperSizeCode = readLegacyShort(ar);
    orientation = readLegacyShort(ar);
    ar >> subtitle >> title;
    docVersion = readLegacyInt(ar);
    includeNameLine = readLegacyInt(ar);
    includeDateLine = readLegacyInt(ar);
    includePeriodLine = readLegacyInt(ar);
    includeVersion = readLegacyInt(ar);
    desiredMargins = readLegacyRect(ar);
    minMargins = readLegacyRect(ar);
}

// The old flags are integers and any nonzero value counts as set, so 2 becomes true. version
// receives the stored docVersion, not the layout number checked while loading.
void MHeading::setFromLegacyDocument(const MMFCDocument& legacy)
{
    subtitle = legacy.subtitle;
    title = legacy.title;
    nameLabel = legacy.nameLabel;
    dateLabel = legacy.dateLabel;
    periodLabel = legacy.periodLabel;
    additionalLabel = legacy.additionalLabel;
    version = legacy.docVersion;
    includeName = legacy.includeNameLine != 0;
    includeDate = legacy.includeDateLine != 0;
    includePeriod = legacy.includePeriodLine != 0;
    includeAdditional = legacy.includeAdditionalField != 0;
    includeVersion = legacy.includeVersion != 0;
}
