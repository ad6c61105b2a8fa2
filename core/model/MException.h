#pragma once

#include "core/model/CString.h"
#include <exception>

// Errors of the object archive and of loading stored objects. Thrown by value through
// raise() and caught by reference (usually as MArchiveException); what() is the
// message in the language that was active when the exception was built.
class MException : public std::exception
{
public:
    MException() = default;
    MException(const MException&) = default;
    MException& operator=(const MException&) = default;
    ~MException() override;

    const char* what() const noexcept override;
    // Throws a copy whose static type is the object's own class, so a handler holding
    // only an MException& can rethrow the exact exception.
    [[noreturn]] virtual void raise() const;
    // A heap copy of the object's own class; the caller owns it.
    virtual MException* clone() const;

    // The classes of the stored objects that were being read when the failure came,
    // innermost first ("MLineSegment in MPolygon in MExpQuestion"); empty when none was.
    // The object reader adds each class as the failure passes through it.
    const CString& readingPath() const { return m_readingPath; }
    void addReadingClass(const CString& className);

protected:
    explicit MException(const CString& message)
        : m_message(message)
    {
    }

private:
    CString m_message; // UTF-8
    CString m_readingPath;
};

class MArchiveException : public MException
{
public:
    [[noreturn]] void raise() const override;
    MArchiveException* clone() const override;

protected:
    // The English source text is translated in the context "CArchive".
    explicit MArchiveException(const char* sourceText);
};

// Each member of the family only fixes its message; declaring them through one macro
// keeps raise() and clone() from being forgotten in any of them.
#define ZV_DECLARE_ARCHIVE_EXCEPTION(Class)                                                                            \
    class Class : public MArchiveException                                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        Class();                                                                                                       \
        [[noreturn]] void raise() const override;                                                                      \
        Class* clone() const override;                                                                                 \
    };

ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveWrongMode)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveMapFull)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveNullClass)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveInvalidSchema)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveUnknownSchema)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveUnexpectedTagType)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveUnknownClass)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveInvalidIndex)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveBadIndex)
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveCreateObjectFailed)
ZV_DECLARE_ARCHIVE_EXCEPTION(MLoadingFutureVersionException)
// Data that cannot be a valid stream: a count or length beyond what remains, an object
// nested too deeply, an owned object referenced twice or while it is still being read,
// or an object of a class other than the one expected.
ZV_DECLARE_ARCHIVE_EXCEPTION(MArchiveCorruptData)

#undef ZV_DECLARE_ARCHIVE_EXCEPTION

// Raises MLoadingFutureVersionException; for a stored version newer than the reader knows.
[[noreturn]] void throwLoadingFutureVersion();
