/*
 * Implements the archive's exceptions as objects that can copy and rethrow themselves through a
 * base reference. A throw expression takes its type from the static type of its operand, so each
 * class here has its own raise() and clone(), the concrete ones through one macro. The message is
 * translated once, at construction, and what() hands out its bytes. The path collected by
 * addReadingClass() is kept apart from the message and does not show in what().
 */
#include "core/model/MException.h"

#include <QtCore/QCoreApplication>

MException::~MException() = default;

// The pointer leads into this exception's own string, so it must not be used after the exception
// is gone.
const char* MException::what() const noexcept
{
    return m_message.data();
}

void MException::raise() const
{
    throw *this;
}

MException* MException::clone() const
{
    return new MException(*this);
}

// Calls come from the inside out: "MLineSegment" and then "MPolygon" give "MLineSegment in
// MPolygon". The path grows in this object, so a handler that adds to it must catch by reference
// and rethrow that same object.
void MException::addReadingClass(const CString& className)
{
    if (!m_readingPath.IsEmpty())
        m_readingPath += " in ";
    m_readingPath += className;
}

MArchiveException::MArchiveException(const char* sourceText)
    : MException(CString(QCoreApplication::translate("CArchive", sourceText)))
{
}

void MArchiveException::raise() const
{
    throw *this;
}

MArchiveException* MArchiveException::clone() const
{
    return new MArchiveException(*this);
}

// A class without its own raise() would be thrown as a plain MArchiveException, and a handler for
// the exact class would miss it.
#define ZV_DEFINE_ARCHIVE_EXCEPTION(Class, sourceText)                                                                 \
    Class::Class()                                                                                                     \
        : MArchiveException(sourceText)                                                                                \
    {                                                                                                                  \
    }                                                                                                                  \
    void Class::raise() const                                                                                          \
    {                                                                                                                  \
        throw *this;                                                                                                   \
    }                                                                                                                  \
    Class* Class::clone() const                                                                                        \
    {                                                                                                                  \
        return new Class(*this);                                                                                       \
    }

// QT_TRANSLATE_NOOP leaves the text as it is and marks it for extraction. Its context must match
// the one the MArchiveException constructor looks up, or the translation is not found.
ZV_DEFINE_ARCHIVE_EXCEPTION(MArchiveWrongMode,
    QT_TRANSLATE_NOOP("CArchive", "Attempting to read from archive in write mode or write in read mode"))
ZV_DEFINE_ARCHIVE_EXCEPTION(MArchiveMapFull, QT_TRANSLATE_NOOP("CArchive", "Archive's object map is full"))
ZV_DEFINE_ARCHIVE_EXCEPTION(MArchiveNullClass, QT_TRANSLATE_NOOP("CArchive", "Called WriteClass() with NULL value"))
ZV_DEFINE_ARCHIVE_EXCEPTION(MArchiveInvalidSchema,
    QT_TRANSLATE_NOOP("CArchive", "Invalid schema: Attempt to read/write a class that is not serializable"))
ZV_DEFINE_ARCHIVE_EXCEPTION(MArchiveUnknownSchema,
    QT_TRANSLATE_NOOP(
        "CArchive", "Schema being loaded does not match that of runtime class and class is not versionable"))
ZV_DEFINE_ARCHIVE_EXCEPTION(
    MArchiveUnexpectedTagType, QT_TRANSLATE_NOOP("CArchive", "Object tag found when class tag was expected"))
ZV_DEFINE_ARCHIVE_EXCEPTION(MArchiveUnknownClass, QT_TRANSLATE_NOOP("CArchive", "Unknown class stored in archive"))
ZV_DEFINE_ARCHIVE_EXCEPTION(MArchiveInvalidIndex, QT_TRANSLATE_NOOP("CArchive", "Class or object index not in array"))
ZV_DEFINE_ARCHIVE_EXCEPTION(
    MArchiveBadIndex, QT_TRANSLATE_NOOP("CArchive", "Class or object index refers to incorrect type"))
ZV_DEFINE_ARCHIVE_EXCEPTION(
    MArchiveCreateObjectFailed, QT_TRANSLATE_NOOP("CArchive", "Failed to create object from class name"))
ZV_DEFINE_ARCHIVE_EXCEPTION(MLoadingFutureVersionException,
    QT_TRANSLATE_NOOP("CArchive", "Loading an assignment saved with a more recent version"))
ZV_DEFINE_ARCHIVE_EXCEPTION(MArchiveCorruptData, QT_TRANSLATE_NOOP("CArchive", "The archive is damaged or incomplete"))

void throwLoadingFutureVersion()
{
    // raise() throws a copy, so the temporary may end with this statement.
    MLoadingFutureVersionException().raise();
}
