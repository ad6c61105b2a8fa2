/*
 * Keeps a colour, a width and a packed style word, and turns them into Qt pens and brushes,
 * archive data and readable text. Setters change only these fields; pen() and brush() transfer
 * them to lazily made working tools and return copies. The style word is split by three masks into
 * pattern, cap and join, and a bare pattern is completed when it enters through a constructor or
 * setLineStyle(), but not when loaded. Values that pen() does not recognise leave the working
 * pen's earlier setting in place, so its result can depend on previous calls.
 */
#include "figures/MElementStyle.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"

namespace {

constexpr int kStyleSchema = 2;
constexpr unsigned kPatternMask = 0x000F;
constexpr unsigned kCapMask = 0x0F00;
constexpr unsigned kJoinMask = 0xF000;
constexpr unsigned kSquareCap = 0x100;
constexpr unsigned kFlatCap = 0x200;

struct NamedColor
{
    unsigned packed;
    const char* name;
};

// Packed as 0xBBGGRR, so 0x0000FF is red and 0xFF0000 is blue. Only exact matches get a name.
constexpr NamedColor kColorNames[] = {
    { 0x000000, "Black" },
    { 0x0000FF, "Red" },
    { 0x00AA00, "DarkGreen" },
    { 0x00FF00, "Green" },
    { 0x03F2FD, "Yellow" },
    { 0x0505F0, "DarkRed" },
    { 0x0F0FC8, "VeryDarkRed" },
    { 0x2AB5FD, "Orange" },
    { 0x323232, "DarkGray" },
    { 0x969696, "Gray" },
    { 0xAA0000, "DarkBlue" },
    { 0xFF0000, "Blue" },
    { 0xFFFFFF, "White" },
};

const char* patternName(unsigned pattern)
{
    switch (pattern) {
    case 0:
        return "Solid";
    case 1:
        return "Dash";
    case 2:
        return "Dot";
    case 3:
        return "DashDot";
    case 4:
        return "DashDotDot";
    case 7:
        return "BigDash";
    default:
        return "Style?";
    }
}

const char* joinName(unsigned join)
{
    switch (join) {
    case 0x1000:
        return "Bevel";
    case 0x2000:
        return "Miter";
    case 0x0000:
        return "Round";
    default:
        return "Join?";
    }
}

const char* capName(unsigned cap)
{
    switch (cap) {
    case 0x200:
        return "Flat";
    case 0x000:
        return "Round";
    case 0x100:
        return "Square";
    default:
        return "Endcap?";
    }
}

} // namespace

// Pattern 1 becomes 0x2201: dash, flat cap, miter join. A word with cap or join bits passes
// unchanged, but a bare 0 becomes 0x2200, so a solid line with round cap and round join cannot be
// asked for this way.
unsigned MElementStyle::normalizedStyleBits(unsigned bits)
{
    switch (bits) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return bits | 0x2200;
    case 0xFFFFFFFFu:
        return 0x2000;
    default:
        return bits;
    }
}

namespace {

// A pen or brush allocates its data when made: the working ones start as copies of one black
// pair (a copy only counts a reference, and drawing detaches it when it changes it).
// Made where it is needed, never as a static: styles are made during static initialisation too.
QColor defaultColor()
{
    return QColor(0, 0, 0, 255);
}

const QPen& blackPen()
{
    static const QPen black(defaultColor());
    return black;
}

const QBrush& blackBrush()
{
    static const QBrush black(defaultColor());
    return black;
}

} // namespace

// Defined here, so the copy operations and the destructor that need the complete type are in this
// file too.
struct MElementStyle::WorkingTools
{
    QPen pen;
    QBrush brush;
};

MElementStyle::MElementStyle()
    : color(defaultColor())
{
}

MElementStyle::MElementStyle(const QColor& color, int width, unsigned styleBits)
    : color(color)
    , width(width)
    , styleBits(normalizedStyleBits(styleBits))
{
}

MElementStyle::MElementStyle(int packedColor, int width, unsigned styleBits)
    : MElementStyle(colorFromPacked(packedColor), width, styleBits)
{
}

// The working tools are copied along because the pen may carry settings that the style word does
// not select. A style that has none yet stays without them.
MElementStyle::MElementStyle(const MElementStyle& other)
    : color(other.color)
    , width(other.width)
    , styleBits(other.styleBits)
    , m_working(other.m_working ? std::make_unique<WorkingTools>(*other.m_working) : nullptr)
{
}

MElementStyle& MElementStyle::operator=(const MElementStyle& other)
{
    if (this != &other) {
        color = other.color;
        width = other.width;
        styleBits = other.styleBits;
        m_working = other.m_working ? std::make_unique<WorkingTools>(*other.m_working) : nullptr;
    }
    return *this;
}

MElementStyle::~MElementStyle() = default;

// Field order is the file format. Alpha was added with schema 2 and is written last, so schema 1
// data is read as the same three values and stays opaque.
void MElementStyle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kStyleSchema << packedColor() << width << int(styleBits) << color.alpha();
        return;
    }
    const qint32 schema = readSchema(ar, kStyleSchema);
    int packed = 0;
    int bits = 0;
    int alpha = 255;
    // Asks for the whole record, 16 bytes or 12 for schema 1, before reading, as width goes
    // straight into its field.
    requireArchiveBytes(ar, (schema >= 2 ? 4 : 3) * 4);
    ar >> packed >> width >> bits;
    if (schema >= 2)
        ar >> alpha;
    // Stored as written: the word is not normalised again.
    styleBits = static_cast<unsigned>(bits);
    color = colorFromPacked(packed, qBound(0, alpha, 255));
}

// Compares colours by their 8-bit channels, so two QColor objects stored in different forms are
// equal when they give the same RGBA.
bool MElementStyle::operator==(const MElementStyle& other) const
{
    return color.rgba() == other.color.rgba() && width == other.width && styleBits == other.styleBits;
}

// Also drops the working tools, so nothing a former pen had carries over into the next one.
void MElementStyle::reset()
{
    color = QColor(0, 0, 0, 255);
    width = 10;
    styleBits = 0x2000;
    m_working.reset();
}

MElementStyle& MElementStyle::setColor(int packed, int alpha)
{
    color = colorFromPacked(packed, qBound(0, alpha, 255));
    return *this;
}

// Takes the colour as given, while the packed overload clamps alpha to 0 .. 255.
MElementStyle& MElementStyle::setColor(const QColor& newColor)
{
    color = newColor;
    return *this;
}

MElementStyle& MElementStyle::setWidth(int twips)
{
    width = twips;
    return *this;
}

MElementStyle& MElementStyle::setLineStyle(unsigned bits)
{
    styleBits = normalizedStyleBits(bits);
    return *this;
}

// Rounds on each call, so scaling does not reverse exactly: 10 times 0.33 gives 3, and 3 times 3
// gives 9.
MElementStyle& MElementStyle::scaleWidth(double factor)
{
    width = roundToInt(width * factor);
    return *this;
}

// Although const, this writes m_working on first use and makes the pen and brush together,
// whichever was asked for.
MElementStyle::WorkingTools& MElementStyle::workingTools() const
{
    // The pen and brush of any colour: every call below sets the colour before use.
    if (!m_working)
        m_working = std::make_unique<WorkingTools>(WorkingTools { blackPen(), blackBrush() });
    return *m_working;
}

QPen MElementStyle::pen(int widthOverride) const
{
    QPen& workingPen = workingTools().pen;
    const int base = widthOverride > 0 ? widthOverride : width;
    workingPen.setWidth(toInt32(base * theGlobalObject.preferences.LineThickness.load()));
    workingPen.setColor(color);

    // A local copy, so the cap change below affects drawing only: 0x2101 is drawn as 0x2201, while
    // styleName() still reports a square cap.
    unsigned bits = styleBits;
    const unsigned pattern = bits & kPatternMask;
    // Qt draws square caps past the end of every dash, which fills the gaps of short dashes.
    if ((bits & kCapMask) == kSquareCap && (pattern == 1 || pattern == 2 || pattern == 4))
        bits = (bits & ~kCapMask) | kFlatCap;

    switch (pattern) {
    case 0:
        workingPen.setStyle(Qt::SolidLine);
        break;
    case 1:
        workingPen.setStyle(Qt::DashLine);
        break;
    case 2:
        workingPen.setStyle(Qt::DotLine);
        break;
    case 3:
        workingPen.setStyle(Qt::DashDotLine);
        break;
    case 4:
        workingPen.setStyle(Qt::DashDotDotLine);
        break;
    case 7:
        // Qt counts dash lengths in pen widths, so a pen 10 wide draws dashes of 50 with gaps of
        // 40. Setting the pattern also switches the pen to a custom dash style.
        workingPen.setDashPattern({ 5, 4 });
        break;
    default:
        break;
    }
    switch (bits & kCapMask) {
    case 0x200:
        workingPen.setCapStyle(Qt::FlatCap);
        break;
    case 0x000:
        workingPen.setCapStyle(Qt::RoundCap);
        break;
    case 0x100:
        workingPen.setCapStyle(Qt::SquareCap);
        break;
    default:
        break;
    }
    switch (bits & kJoinMask) {
    case 0x1000:
        workingPen.setJoinStyle(Qt::BevelJoin);
        break;
    case 0x2000:
        workingPen.setJoinStyle(Qt::MiterJoin);
        break;
    case 0x0000:
        workingPen.setJoinStyle(Qt::RoundJoin);
        break;
    default:
        break;
    }
    // Returned by value: a caller may change its pen without touching the working one.
    return workingPen;
}

QBrush MElementStyle::brush() const
{
    QBrush& workingBrush = workingTools().brush;
    workingBrush.setColor(color);
    return workingBrush;
}

// Red is the low byte: 0x03F2FD gives red 253, green 242 and blue 3. Bits above the lowest 24 are
// ignored, so alpha has to come separately.
QColor MElementStyle::colorFromPacked(int packed, int alpha)
{
    const unsigned v = static_cast<unsigned>(packed);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), alpha);
}

// The reverse of colorFromPacked, without alpha; Serialize() stores that on its own.
int MElementStyle::packedColor() const
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

CString MElementStyle::describe() const
{
    return formatString("%i x %s x %s", width, colorName().data(), styleName().data());
}

// A name needs full opacity, so black at alpha 128 is reported as "RGBA(0, 0, 0, 128)".
CString MElementStyle::colorName() const
{
    if (color.alpha() == 255) {
        const unsigned packed = static_cast<unsigned>(packedColor());
        for (const NamedColor& named : kColorNames) {
            if (named.packed == packed)
                return CString(named.name);
        }
    }
    return formatString("RGBA(%i, %i, %i, %i)", color.red(), color.green(), color.blue(), color.alpha());
}

// Pattern, join, cap, in that order: 0x2201 reads "Dash-Miter-Flat".
CString MElementStyle::styleName() const
{
    return formatString("%s-%s-%s", patternName(styleBits & kPatternMask), joinName(styleBits & kJoinMask),
        capName(styleBits & kCapMask));
}

// Differs from arcStyle() only in its dash pattern. As roles are told apart by equality, changing
// a value here would stop stored elements from matching their role.
MElementStyle MElementStyle::workStyle()
{
    return MElementStyle(0xFF3232, 10, 1);
}
MElementStyle MElementStyle::arcStyle()
{
    return MElementStyle(0xFF3232, 10, 0);
}
MElementStyle MElementStyle::answerStyle()
{
    return MElementStyle(200, 15, 0);
}
// Its blue is close to that of arcStyle() but not equal, which alone keeps the two roles distinct.
MElementStyle MElementStyle::auxiliaryStyle()
{
    return MElementStyle(0xFA2D2D, 10, 0);
}
