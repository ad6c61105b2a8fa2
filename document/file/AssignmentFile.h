#pragma once

#include "core/util/SystemPages.h"
#include <QtCore/QtGlobal>

class CArchive;
class CObject;
class CObList;
class MException;
class QByteArray;
class QString;

// The container of an assignment file: four magic numbers, the format version, a header
// byte count, the CRC-16/X-25 of the payload, then the compressed payload with its length.
// The file is untrusted: every count and length is checked before it is used.
namespace AssignmentFile {

inline constexpr quint32 kMagic[4] = { 8012006, 3132007, 8152008, 4082010 };
inline constexpr qint32 kFormatVersion = 3;
// The version field of the older layout behind the same magic numbers (read by MMFCDocument).
inline constexpr qint32 kOlderLayoutVersion = 1;
inline constexpr quint32 kHeaderByteCount = 2;
inline constexpr qint32 kPayloadSchema = 1;
// An assignment of hundreds of questions is well below a megabyte uncompressed; a file that
// declares more than this is refused rather than allocated.
inline constexpr qint64 kMaxPayloadBytes = qint64(64) << 20;

// Load errors kept in the document.
enum LoadError : int
{
    NoError = 0,
    NotAnAssignment = 1,
    UnreadableVersion = 2,
    // The checksum differs, or the file is cut short or its contents do not read.
    DamagedFile = 3
};

// True when the next 16 bytes are the four magic numbers; the position does not move.
bool peekMagic(CArchive& ar);

void writeContainer(CArchive& ar, const QByteArray& compressedPayload);

// Save errors kept in the document.
enum SaveError : int
{
    Saved = 0,
    // The file could not be opened, written or put in place.
    NotWritten = 1,
    // What would have been written does not read back: nothing was written.
    NotReadBack = 2
};

// Reads the container at the archive's position, checks in the file's order, and on a
// failure logs it and shows its one message. NoError leaves the compressed payload in
// `payload`.
LoadError readContainer(CArchive& ar, QByteArray& payload);

// qCompress form: level 9 for the smallest upload, zlib's default otherwise.
QByteArray compressPayload(const QByteArray& payload, bool smallest);
// Reads the qCompress form without trusting its declared length: false for a stream that
// is broken, longer or shorter than declared, or declares more than kMaxPayloadBytes.
bool uncompressPayload(const QByteArray& compressed, MTransientBytes& payload);

// Moves the question sets of a stored list (owned by the caller, null for none) to the end
// of the target, which then owns them, and deletes the list. Anything in the list that is
// not a question set makes it corrupt: everything is deleted and the archive exception
// for corrupt data is raised.
void takeQuestionSets(CObject* storedList, CObList& target);
// Turns every read-only set that the running edition can make back into its source set,
// in place; true when some set stays read-only.
bool restoreReadOnlySets(CObList& sets);

// A payload that does not unpack or read (the reason for the log): logged, and with
// messages shown as a newer version's file when a newer version wrote it, as a damaged file
// otherwise. Gives the load error.
LoadError failPayload(const char* reason, bool newerVersion, bool showMessages);
// True for the archive failures that a newer version's records cause.
bool isNewerVersionFailure(const MException& e);

// The payload and failure texts, translated in the context "MDocument".
QString newerVersionText();
QString corruptedText();
QString incompleteText();

} // namespace AssignmentFile
