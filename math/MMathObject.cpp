/*
 * Holds one text item or nothing, together with its style, and moves it to and from an archive.
 * The type tag and the owned text belong together: comparison and the text conversions dereference
 * the text on the strength of the tag alone. Copies duplicate the text, so no two holders share
 * one, and both assignment and loading clear the old state before they fill in the new.
 */
#include "math/MMathObject.h"

#include "core/CArchive.h"
#include "core/CString.h"
#include "core/MException.h"

#include <limits>

ZV_IMPLEMENT_SERIAL(MMathObject, "CObject", 1)

namespace {
constexpr qint32 kNewestSchema = 3;
}

MMathObject::MMathObject() = default;

MMathObject::MMathObject(const CString& text)
    : m_type(Text)
    , m_text(std::make_unique<CString>(text))
{
}

MMathObject::MMathObject(const char* text)
    : m_type(Text)
    , m_text(std::make_unique<CString>(text))
{
}

MMathObject::MMathObject(const MMathObject& other)
    : CObject()
{
    copyFrom(other);
}

MMathObject& MMathObject::operator=(const MMathObject& other)
{
    // Without this test, assigning an object to itself would free the text in clear() before
    // copyFrom could read it.
    if (this != &other) {
        clear();
        copyFrom(other);
    }
    return *this;
}

// Defaulted here and not in the header, because unique_ptr needs the full CString type to delete
// the text and the header only declares it.
MMathObject::~MMathObject() = default;

void MMathObject::copyFrom(const MMathObject& other)
{
    m_type = other.m_type;
    m_text = other.m_text ? std::make_unique<CString>(*other.m_text) : nullptr;
    m_textSize = other.m_textSize;
    m_textColor = other.m_textColor;
    m_weight = other.m_weight;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
}

void MMathObject::clear()
{
    m_text.reset();
    m_type = Empty;
    m_textSize = 0;
    m_textColor = 0;
    m_weight = 400;
    m_italic = 0;
    m_underline = 0;
}

void MMathObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kNewestSchema << m_type;
        if (m_type == Text)
            ar << *m_text;
        ar << m_textSize << m_textColor << m_weight << m_italic << m_underline;
        return;
    }

    qint32 schema = 0;
    ar >> schema;
    if (schema > kNewestSchema)
        throwLoadingFutureVersion();
    // Older records lack some style fields, which then keep the defaults set here: a schema 1
    // record loads with size 0 and weight 400.
    clear();
    qint32 type = Empty;
    ar >> type;
    if (type == Text) {
        m_text = std::make_unique<CString>();
        ar >> *m_text;
    } else if (type != Empty && type % 100 == 8 && type >= 108 && type <= 1408) {
        // A payload kind whose record this build cannot read: skipping it would shift
        // every later field, so the whole load is refused.
        MArchiveCorruptData().raise();
    }
    // Set only after the text has been read, so a text read that throws leaves the type Empty.
    m_type = type;
    if (schema >= 2)
        ar >> m_textSize >> m_textColor;
    if (schema >= 3)
        ar >> m_weight >> m_italic >> m_underline;
}

bool MMathObject::operator==(const MMathObject& other) const
{
    if (m_type != other.m_type)
        return false;
    if (m_type == Text)
        return *m_text == *other.m_text;
    return false;
}

bool MMathObject::containsKind(int) const
{
    // Neither the empty holder nor a text run holds expression nodes.
    return false;
}

bool MMathObject::hasDescriptionText() const
{
    return m_type == Text;
}

CString MMathObject::toDescriptionText() const
{
    if (m_type != Text)
        return CString("Internal error 76.");
    CString t(*m_text);
    // Only the opening bracket is escaped: a[1] becomes a\[1].
    t.Replace("[", "\\[");
    return t;
}

CString MMathObject::toInputText() const
{
    if (m_type == Text)
        return *m_text;
    return CString("ILLEGAL MMATHOBJECT (55.3)");
}

void MMathObject::setTextSize(int size)
{
    // The magnitude of the most negative int does not fit; the nearest size does.
    m_textSize = size >= 0 ? size : (size == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -size);
}
