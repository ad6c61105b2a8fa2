#pragma once

#include <QtCore/QtGlobal>
#include <cstdarg>

class CArchive;
class QString;

// The program's 8-bit string: UTF-8 bytes, lengths and indices count bytes.
// Every copy copies its bytes (no sharing) and growth is exact (new length + 1).
// No virtual functions and no spare field: a figure holds a few strings in every element, so
// each one's size is paid many times per question.
class CString
{
public:
    CString();
    CString(const char* text);
    CString(const char* text, int n);
    explicit CString(char ch);
    CString(const QString& text);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;

    void Serialize(CArchive& ar);

    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    bool operator==(const CString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const CString& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    const char* data() const { return m_data; }
    operator const char*() const { return m_data; }
    char GetAt(int i) const;
    void SetAt(int i, char ch);
    // Null when the buffer is already handed out.
    char* GetBuffer(int n);
    void ReleaseBuffer(int n = -1);
    void Reserve(int n);
    int capacity() const { return m_capacity; }
    bool isLocked() const { return m_locked; }
    // True while the string uses the one shared empty buffer.
    bool usesSharedEmpty() const { return m_capacity == 0; }

    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int FindNoCase(const char* text, int start = 0) const;
    int FindOneOf(const char* set) const;
    int ReverseFind(char ch) const;
    bool StartsWith(const char* text) const;
    bool EndsWith(const char* text) const;

    CString Left(int n) const;
    CString Right(int n) const;
    CString Mid(int start, int n) const;
    CString Mid(int start) const;

    int Insert(int pos, char ch);
    int Insert(int pos, const char* text);
    int Delete(int pos, int n = 1);
    int Remove(char ch);
    int RemoveRight(int n);
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int ReplaceNoCase(const char* oldText, const char* newText);
    CString& MakeLower();
    CString& MakeUpper();
    CString& Trim(char ch);
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft(const char* set);
    CString& TrimRight(const char* set);
    CString Tokenize(const char* delimiters, int& pos) const;

    // Text helpers shared by the parsers; defined with the text utilities.
    // Index of the next comma after from outside quotes, ( ) and [ ]; -1 when none.
    int NextTopLevelComma(int from) const;
    // Index of the next space or newline at or after from; the length when none.
    int NextWordBreak(int from) const;
    // True when every byte is an ASCII letter (and for the empty text).
    bool IsAllLetters() const;
    // Upper-cases the first byte and every byte after a space or "-".
    void CapitalizeWords();

    void Format(const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void FormatV(const char* fmt, va_list args);

    QString ToQString() const;
    QString ToQString(const char* encoding) const;
    // Text that is not valid UTF-8 is taken as Windows-1252 and converted; true when converted.
    bool RepairEncoding();

private:
    void growExact(int bytes);
    void appendBytes(const char* text, int n);
    int insertBytes(int pos, const char* text, int n);
    void cutAt(int n);
    bool pointsIntoBuffer(const char* p) const;
    template <class Finder> int replaceText(const char* oldText, const char* newText, Finder find);

    char* m_data;
    int m_length = 0;
    // The capacity (at most INT_MAX) and the lock share one word.
    unsigned m_capacity : 31 = 0;
    unsigned m_locked : 1 = 0;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const CString& a, char b);
CString operator+(const char* a, const CString& b);
CString operator+(char a, const CString& b);

size_t qHash(const CString& s, size_t seed = 0) noexcept;

// Length of the UTF-8 sequence led by the byte at p (at most `remaining` bytes), or 0 when invalid.
int utf8SequenceLength(const unsigned char* p, int remaining);
