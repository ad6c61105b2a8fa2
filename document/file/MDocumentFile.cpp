// The assignment file of the document: writing and reading the whole file, the payload
// alone (undo snapshots), in-memory copies and the older layouts.
#include "document/assignment/MDocument.h"

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/model/MSerializeHelper.h"
#include "core/util/MGlobalObject.h"
#include "core/util/MVersion.h"
#include "core/util/SystemPages.h"
#include "document/DocumentPrompts.h"
#include "document/MGenerator.h"
#include "document/MReadOnlyGenerator.h"
#include "document/file/AssignmentFile.h"
#include "document/file/MMFCDocument.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QSaveFile>
#include <QtGui/QPageSize>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Deletes the sets of a list that was read but not handed to the document.
class LoadedSetsGuard
{
public:
    ~LoadedSetsGuard()
    {
        while (!sets.IsEmpty())
            delete sets.RemoveHead();
    }
    CObList sets; // of MGenerator*, owned
};

QString fileText(const char* text) { return QCoreApplication::translate("MDocument", text); }

// The failure and, when a stored object's reader refused, the classes being read.
CString failureText(const MException& e)
{
    CString text(e.what());
    if (!e.readingPath().IsEmpty())
        text += CString(" (reading ") + e.readingPath() + ")";
    return text;
}

// False when a set that could be edited was read back as its read-only copy.
bool comesBackEditable(const CObject& saved, const CObject& read)
{
    return dynamic_cast<const MReadOnlyGenerator*>(&saved) || saved.GetRuntimeClass() == read.GetRuntimeClass();
}

// Loaded values go through the same ranges the document's own setters and dialogs keep.
qint32 clampedStartNumber(int n) { return std::clamp(n, 1, 999); }

// A paper the codes cannot name: its id, and for a custom paper its size in hundredths of a
// millimetre. An id outside Qt's table, or a custom size outside 1 cm to 10 m, is ignored and
// the paper the codes gave stays.
void readPaperBeyondCodes(const MSerializeHelper& keyed, qint32& id, QSizeF& customMm)
{
    int paper = 0;
    if (!keyed.getInt("PaperId", paper) || paper < 0 || paper > QPageSize::LastPageSize)
        return;
    if (paper != QPageSize::Custom) {
        id = paper;
        return;
    }
    MIntSize size;
    constexpr int kSmallest = 1000;
    constexpr int kLargest = 1000000;
    if (!keyed.getSize("PaperSize", size) || size.cx < kSmallest || size.cy < kSmallest || size.cx > kLargest
        || size.cy > kLargest)
        return;
    id = paper;
    customMm = QSizeF(size.cx / 100.0, size.cy / 100.0);
}

} // namespace

bool MDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        AssignmentFile::writeContainer(ar, compressedPayload());
        return true;
    }

    const qint64 start = ar.GetPosition();
    if (loadLegacy(ar))
        return true;
    ar.Seek(start);

    QByteArray payload;
    const AssignmentFile::LoadError error = AssignmentFile::readContainer(ar, payload);
    if (error != AssignmentFile::NoError) {
        m_loadError = error;
        return false;
    }
    return loadPayload(payload, true);
}

namespace {
// The size of the last payload written on this thread: saving and undo snapshots write the
// same document again and again, and an array grown from nothing is copied at every doubling
// and touches fresh memory each time.
thread_local qsizetype t_lastPayloadBytes = 0;
} // namespace

QByteArray MDocument::writePayload()
{
    QByteArray bytes;
    writePayloadInto(bytes);
    return bytes;
}

void MDocument::writePayloadInto(QByteArray& bytes)
{
    bytes.resize(0);
    // A little beyond the last size, so that a document grown by a few questions since does not
    // copy the whole payload once more near its end.
    if (bytes.capacity() < t_lastPayloadBytes) {
        bytes.reserve(t_lastPayloadBytes + t_lastPayloadBytes / 8);
        // A payload of megabytes is written into a fresh block (a block that large is not
        // kept between saves): its pages are put in place at once rather than faulted in
        // one by one as the writer reaches them.
        constexpr qsizetype kPopulatedBytes = 1024 * 1024;
        if (bytes.capacity() >= kPopulatedBytes)
            SystemPages::populate(bytes.data_ptr().data(), std::size_t(bytes.capacity()));
    }
    CArchive ar(&bytes, CArchive::store);
    ar << AssignmentFile::kPayloadSchema;
    m_heading.Serialize(ar);

    // Every set is written as its read-only copy. The copies hold the sets' own questions
    // while they are written rather than duplicates of them: the bytes are the same, and
    // the questions are the bulk of the file.
    std::vector<std::unique_ptr<MGenerator::LentReadOnlyCopy>> lent;
    CObList copies; // of the lent copies, not owned
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
        lent.push_back(
            std::make_unique<MGenerator::LentReadOnlyCopy>(*static_cast<MGenerator*>(questionSets.GetNext(pos))));
        copies.AddTail(lent.back()->copy());
    }
    MSerializeHelper keyed;
    keyed.addObject("GenericList", &copies, false, false);
    keyed.addString("ProductName", theGlobalObject.productInfo.fullName);
    keyed.addString("ProductVersion", theGlobalObject.productInfo.version.print(2));
    if (!m_exportMode)
        keyed.addString("SaveTime", CString(QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yy hh:mm:ss"))));
    keyed.addInt("StartNum", m_startNumber);
    keyed.addInt("PageSize2", MPreferences::pageSizeCode(m_pageSizeId));
    keyed.addInt("PageSize", m_pageSizeId == 7 ? 0 : (m_pageSizeId == 1 ? 3 : 2));
    keyed.addInt("Orientation", m_orientation);
    // The paper codes above name only Letter, A4 and Legal: any other paper also goes by its
    // id, and a custom one by its size, so that saving and undo keep it. Files with those
    // three papers keep their old bytes.
    if (MPreferences::pageSizeIdFromCode(MPreferences::pageSizeCode(m_pageSizeId)) != m_pageSizeId) {
        keyed.addInt("PaperId", m_pageSizeId);
        if (m_pageSizeId == QPageSize::Custom)
            keyed.addSize("PaperSize", MIntSize(qRound(m_customPageSizeMm.width() * 100), qRound(m_customPageSizeMm.height() * 100)));
    }
    keyed.addRect("DesiredMargins", m_desiredMargins);
    keyed.addInt("AnswersRevealed", m_answersRevealed);
    keyed.addInt("NumColumns", m_columnCount);
    try {
        keyed.store(ar);
    } catch (const MException& e) {
        theGlobalObject.log.log(MLogFile::Error, "Storing EXCEPTION: %s", e.what());
    }
    ar.Close();
    t_lastPayloadBytes = bytes.size();
}

QByteArray MDocument::compressedPayload()
{
    // The payload is only the compression's input, written into an array this thread keeps:
    // a payload-sized block allocated and freed at every save or undo step is handed back
    // to the system and faulted in again page by page, which cost saving more time than
    // writing the payload did. A block beyond the bound is let go after use.
    constexpr qsizetype kKeptPayloadBytes = 8 * 1024 * 1024;
    thread_local QByteArray payload;
    writePayloadInto(payload);
    QByteArray packed = AssignmentFile::compressPayload(payload, m_exportMode);
    if (payload.capacity() > kKeptPayloadBytes)
        payload = QByteArray();
    return packed;
}

bool MDocument::loadPayload(const QByteArray& compressed, bool showMessages)
{
    // The payload is read where it was inflated, in a block handed back to the system when
    // the read ends: a heap block of that size would stay resident under the questions read.
    MTransientBytes payload;
    if (!AssignmentFile::uncompressPayload(compressed, payload)) {
        m_loadError = AssignmentFile::failPayload("the compressed payload does not unpack", false, showMessages);
        return false;
    }
    return readPayload(QByteArray::fromRawData(payload.data(), qsizetype(payload.size())), showMessages);
}

bool MDocument::restorePayload(const QByteArray& compressed)
{
    // The copy starts from this document's settings, so that what a payload leaves out
    // (tight layout, the page count of the last layout) stays as it is.
    MDocument loaded;
    loaded.m_pageSizeId = m_pageSizeId;
    loaded.m_orientation = m_orientation;
    loaded.m_pageSizeMm = m_pageSizeMm;
    loaded.m_customPageSizeMm = m_customPageSizeMm;
    loaded.m_desiredMargins = m_desiredMargins;
    loaded.m_tightLayout = m_tightLayout;
    loaded.m_answersRevealed = m_answersRevealed;
    loaded.m_startNumber = m_startNumber;
    loaded.m_heading = m_heading;
    loaded.m_columnCount = m_columnCount;
    loaded.m_pageCount = m_pageCount;
    if (!loaded.loadPayload(compressed, false)) {
        m_loadError = loaded.m_loadError;
        return false;
    }
    const bool modified = m_modified;
    takeContentFrom(loaded);
    m_modified = modified;
    return true;
}

std::unique_ptr<MDocument> MDocument::takeContent()
{
    auto taken = std::make_unique<MDocument>();
    taken->takeContentFrom(*this);
    return taken;
}

void MDocument::restoreContent(MDocument& taken)
{
    // What a payload does not hold stays, as restorePayload keeps it.
    const bool modified = m_modified;
    const qint32 loadError = m_loadError;
    const qint32 tightLayout = m_tightLayout;
    const qint32 pageCount = m_pageCount;
    takeContentFrom(taken);
    m_modified = modified;
    m_loadError = loadError;
    m_tightLayout = tightLayout;
    m_pageCount = pageCount;
}

bool MDocument::readPayload(const QByteArray& payload, bool showMessages)
{
    bool stillReadOnly = false;
    if (!decodePayload(payload, showMessages, stillReadOnly))
        return false;
    if (stillReadOnly && theGlobalObject.preferences.ShowReadOnlyNotice)
        DocumentPrompts::showReadOnlyNotice();
    return true;
}

bool MDocument::decodePayload(const QByteArray& payload, bool showMessages, bool& stillReadOnly)
{
    QByteArray bytes = payload;
    CArchive ar(&bytes, CArchive::load);
    MHeading heading;
    MSerializeHelper keyed;
    LoadedSetsGuard loaded;
    try {
        qint32 schema = 0;
        if (ar.BytesRemaining() < 4)
            MArchiveCorruptData().raise();
        ar >> schema;
        if (schema > AssignmentFile::kPayloadSchema) {
            m_loadError = AssignmentFile::UnreadableVersion;
            if (showMessages)
                DocumentPrompts::show(DocumentPrompts::Warning, fileText("Unable to Open Assignment"),
                    fileText("The assignment you are trying to open was saved with a newer version of our "
                             "software.  Please update your software and try again.  (%1 loading %2)")
                        .arg(AssignmentFile::kPayloadSchema)
                        .arg(schema));
            return false;
        }
        heading.Serialize(ar);
        keyed.load(ar);
        AssignmentFile::takeQuestionSets(keyed.getObject("GenericList", true), loaded.sets);
    } catch (const MException& e) {
        m_loadError = AssignmentFile::failPayload(
            failureText(e).data(), AssignmentFile::isNewerVersionFailure(e), showMessages);
        return false;
    }

    CString productName;
    CString productVersion;
    CString saveTime;
    keyed.getString("ProductName", productName);
    keyed.getString("ProductVersion", productVersion);
    keyed.getString("SaveTime", saveTime);

    int value = 0;
    if (keyed.getInt("StartNum", value))
        m_startNumber = clampedStartNumber(value);
    if (keyed.getInt("PageSize2", value)) {
        m_pageSizeId = MPreferences::pageSizeIdFromCode(value);
    } else if (keyed.getInt("PageSize", value)) {
        MVersion version;
        const bool recent = version.parse(productVersion.data()) && version >= MVersion { 3, 0, 0, 0 };
        // Files of version 3 and later kept the page size id itself; older ones a code. An id
        // no paper has (custom, or outside the table) becomes Letter.
        const bool paperId = value >= 0 && value <= QPageSize::LastPageSize && value != QPageSize::Custom;
        if (recent)
            m_pageSizeId = paperId ? value : 0;
        else
            m_pageSizeId = value == 0 ? 7 : (value == 3 ? 1 : 0);
    }
    readPaperBeyondCodes(keyed, m_pageSizeId, m_customPageSizeMm);
    updatePageSize();
    if (keyed.getInt("Orientation", value))
        m_orientation = value == 1 ? 1 : 0;
    MIntRect margins;
    if (keyed.getRect("DesiredMargins", margins))
        m_desiredMargins = margins;
    if (keyed.getInt("AnswersRevealed", value))
        m_answersRevealed = value != 0 ? 1 : 0;
    if (keyed.getInt("NumColumns", value))
        m_columnCount = value == 1 ? 1 : 2;
    m_heading = heading;

    stillReadOnly = AssignmentFile::restoreReadOnlySets(loaded.sets);
    while (!loaded.sets.IsEmpty())
        questionSets.AddTail(loaded.sets.RemoveHead());
    return true;
}

bool MDocument::payloadReadsBack(const QByteArray& compressed) const
{
    MDocument loaded;
    MTransientBytes payload;
    bool stillReadOnly = false;
    if (AssignmentFile::uncompressPayload(compressed, payload)
        && loaded.decodePayload(
            QByteArray::fromRawData(payload.data(), qsizetype(payload.size())), false, stillReadOnly)
        && loaded.questionSets.GetCount() == questionSets.GetCount()) {
        // A set whose options do not read back would open read-only, and the teacher could no
        // longer edit it: every set that is not read-only must come back as its own class.
        bool editable = true;
        for (ListPosition pos = questionSets.GetHeadPosition(), back = loaded.questionSets.GetHeadPosition();
             pos && back;)
            editable = comesBackEditable(*questionSets.GetNext(pos), *loaded.questionSets.GetNext(back)) && editable;
        if (editable)
            return true;
    }
    theGlobalObject.log.log(MLogFile::Error, "Saving EXCEPTION: the assignment as written does not read back");
    logSetsThatDoNotReadBack();
    return false;
}

void MDocument::logSetsThatDoNotReadBack() const
{
    int number = 0;
    for (ListPosition pos = questionSets.GetHeadPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(questionSets.GetNext(pos));
        ++number;
        // The set alone, stored and read as the payload stores and reads its list of sets.
        QByteArray bytes;
        {
            MGenerator::LentReadOnlyCopy lent(*set);
            CObList copies; // of the lent copy, not owned
            copies.AddTail(lent.copy());
            MSerializeHelper keyed;
            keyed.addObject("GenericList", &copies, false, false);
            CArchive ar(&bytes, CArchive::store);
            keyed.store(ar);
            ar.Close();
        }
        CString failure;
        try {
            CArchive ar(&bytes, CArchive::load);
            MSerializeHelper keyed;
            keyed.load(ar);
            LoadedSetsGuard loaded;
            AssignmentFile::takeQuestionSets(keyed.getObject("GenericList", true), loaded.sets);
            AssignmentFile::restoreReadOnlySets(loaded.sets);
            ListPosition first = loaded.sets.GetHeadPosition();
            if (!first || !comesBackEditable(*set, *loaded.sets.GetNext(first)))
                failure = "its options do not read back, so it would open read-only";
        } catch (const MException& e) {
            failure = failureText(e);
        }
        if (!failure.IsEmpty())
            theGlobalObject.log.log(MLogFile::Error, "Saving EXCEPTION: set %d \"%s\" (%s) does not read back: %s",
                number, set->getDescription().data(), set->GetRuntimeClass()->GetClassName().data(), failure.data());
    }
}

bool MDocument::loadLegacy(CArchive& ar)
{
    const qint64 start = ar.GetPosition();
    MMFCDocument legacy;
    bool accepted = false;
    try {
        accepted = legacy.load(ar);
    } catch (const MException&) {
        accepted = false;
    }
    if (!accepted) {
        ar.Seek(start);
        return false;
    }

    m_orientation = legacy.orientation == 2 ? 1 : 0;
    m_desiredMargins = legacy.desiredMargins;
    m_tightLayout = theGlobalObject.preferences.TightLayout;
    m_answersRevealed = legacy.answersRevealed != 0 ? 1 : 0;
    m_startNumber = clampedStartNumber(legacy.startNumber);
    m_modified = false;
    m_columnCount = 2;
    m_heading.setFromLegacyDocument(legacy);
    deleteQuestionSets();
    while (!legacy.questionSets.IsEmpty())
        questionSets.AddTail(legacy.questionSets.RemoveHead());

    const MIntSize paper = legacy.physicalPageSize;
    int pageSizeId = 0;
    if (std::abs(paper.cx - 11905.92) <= 72 && std::abs(paper.cy - 16837.92) <= 72)
        pageSizeId = 7;
    else if (paper.cx == 12240 && paper.cy == 20160)
        pageSizeId = 1;
    if (pageSizeId != m_pageSizeId) {
        m_pageSizeId = pageSizeId;
        updatePageSize();
    }
    return true;
}

bool MDocument::saveToBytes(QByteArray& bytes)
{
    bytes.clear();
    CArchive ar(&bytes, CArchive::store);
    const bool ok = Serialize(ar);
    ar.Close();
    return ok;
}

bool MDocument::loadFromBytes(const QByteArray& bytes)
{
    // Read into a document of its own, so a copy that fails leaves this one as it was.
    MDocument loaded;
    loaded.m_lastPageSizeId = m_lastPageSizeId;
    loaded.m_lastOrientation = m_lastOrientation;
    loaded.m_lastPageSizeMm = m_lastPageSizeMm;
    loaded.reset();
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::load);
    const bool ok = loaded.Serialize(ar);
    ar.Close();
    if (!ok) {
        m_loadError = loaded.m_loadError;
        return false;
    }
    takeContentFrom(loaded);
    return true;
}

bool MDocument::saveToFile(const QString& path)
{
    m_saveError = AssignmentFile::Saved;
    m_saveErrorText.clear();
    // What is written is read back before it counts as saved: a payload that would not open
    // again never replaces the old file.
    const QByteArray packed = compressedPayload();
    if (!payloadReadsBack(packed)) {
        m_saveError = AssignmentFile::NotReadBack;
        return false;
    }
    // The old file stays whole until the new one is complete: a failed write is a failed save.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_saveError = AssignmentFile::NotWritten;
        m_saveErrorText = file.errorString();
        return false;
    }
    {
        CArchive ar(&file, CArchive::store);
        AssignmentFile::writeContainer(ar, packed);
        ar.Close();
    }
    if (!file.commit()) {
        m_saveError = AssignmentFile::NotWritten;
        m_saveErrorText = file.errorString();
        return false;
    }
    return true;
}

QByteArray MDocument::exportBytes()
{
    m_exportMode = true;
    QByteArray bytes;
    saveToBytes(bytes);
    m_exportMode = false;
    return bytes;
}

void MDocument::takeContentFrom(MDocument& other)
{
    deleteQuestionSets();
    while (!other.questionSets.IsEmpty())
        questionSets.AddTail(other.questionSets.RemoveHead());
    m_pageSizeId = other.m_pageSizeId;
    m_orientation = other.m_orientation;
    m_pageSizeMm = other.m_pageSizeMm;
    m_customPageSizeMm = other.m_customPageSizeMm;
    m_desiredMargins = other.m_desiredMargins;
    m_tightLayout = other.m_tightLayout;
    m_answersRevealed = other.m_answersRevealed;
    m_startNumber = other.m_startNumber;
    m_heading = other.m_heading;
    m_columnCount = other.m_columnCount;
    m_modified = other.m_modified;
    m_pageCount = other.m_pageCount;
    m_exportMode = false;
    m_loadError = other.m_loadError;
}
