#pragma once

class QFont;
class QString;

namespace zvfontdata {
struct BuiltinFace;
}

// Text widths from compiled-in tables of twelve faces ("Times New Roman", "Arial" and
// "Symbol", each regular, bold, italic and bold italic), so a context without a painter
// measures the same on every machine and on any thread, without the font database.
class MBuiltinFontMetrics
{
public:
    // Bold when the weight is above 500, italic when the style is not normal.
    explicit MBuiltinFontMetrics(const QFont& font);
    // An empty or unknown family selects no face.
    MBuiltinFontMetrics(const QString& family, bool bold, bool italic, int pixelSize);

    bool hasFace() const { return m_face != nullptr; }

    // In units of the pixel size: advances plus kerning, ignorable code points skipped, a tab
    // moving to the next tab stop (every 80 units, as Qt's text layout sets them). 0 without
    // a face or for a pixel size below 1.
    int textWidth(const QString& text) const;

private:
    const zvfontdata::BuiltinFace* m_face = nullptr;
    int m_faceIndex = -1;
    int m_pixelSize = 0;
};
