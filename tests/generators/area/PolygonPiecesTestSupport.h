#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ExactRational.h"
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <algorithm>
#include <cmath>
#include <optional>

// Reading a figure built from rectangle and right-triangle pieces the way a student would
// check it: each piece's corners taken from what the figure draws, the labels with the
// lengths of the lines they stand on, and areas worked exactly by the shoelace formula.
namespace polygon_pieces {

using zvtest::ExactRational;

// How a piece counts towards the area asked for: added (plain or shaded) or taken away (a
// white hole).
enum class PieceRole
{
    Plain,
    Shaded,
    Hole
};

struct DrawnPiece
{
    QList<MPoint> corners; // in twips, in drawing order round the piece
    PieceRole role = PieceRole::Plain;
};

// A value label with the length of the side it hangs on (in twips), or -1 for a label that
// was moved off its side.
struct DrawnLabel
{
    ExactRational value;
    QString unit;
    bool red = false;
    double lineLength = -1;
};

// "7", "4.5", "1,234.25": a number as the page writes it, thousands grouped, exactly; nothing
// for other text ("1234" included).
inline std::optional<ExactRational> pageNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^(\\d{1,3}(?:,\\d{3})*)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString decimals = m.captured(2);
    qint64 den = 1;
    for (qsizetype i = 0; i < decimals.size(); ++i)
        den *= 10;
    return ExactRational((m.captured(1).remove(QLatin1Char(',')) + decimals).toLongLong(), den);
}

inline bool labelIsRed(const MLabel& label)
{
    for (int i = 0; MMathObject* item = label.content().itemAt(i); ++i) {
        if (item->textColor() == 255 || (item->fancyText() && item->fancyText()->textColor == 255))
            return true;
    }
    return false;
}

// "7 cm": the label's value and unit; false for other text.
inline bool readValueLabel(const MLabel& label, DrawnLabel& out)
{
    static const QRegularExpression measure(QStringLiteral("^([\\d.,]+) ([a-z]+)$"));
    const QRegularExpressionMatch m = measure.match(label.content().toInputText().ToQString().trimmed());
    if (!m.hasMatch())
        return false;
    const std::optional<ExactRational> value = pageNumber(m.captured(1));
    if (!value)
        return false;
    out.value = *value;
    out.unit = m.captured(2);
    out.red = labelIsRed(label);
    return true;
}

// Every value label of the figure at any depth; false (with the text in error) for a label
// that is no value with a unit.
inline bool collectLabels(const MShape& shape, QList<DrawnLabel>& out, QString& error, double lineLength = -1)
{
    const auto* side = dynamic_cast<const MLineSegment*>(&shape);
    const double length = side && side->segment() ? side->length() : lineLength;
    for (int i = 0; MGeometryElement* e = shape.elementAt(i); ++i) {
        if (auto* label = dynamic_cast<MLabel*>(e)) {
            DrawnLabel read;
            if (!readValueLabel(*label, read)) {
                error = QStringLiteral("label '%1'").arg(label->content().toInputText().ToQString());
                return false;
            }
            read.lineLength = side ? length : -1;
            out << read;
        } else if (auto* sub = dynamic_cast<MShape*>(e)) {
            if (!collectLabels(*sub, out, error))
                return false;
        }
    }
    return true;
}

// The corners of a piece that carries its own outline (shaded or a hole): the points of its
// filled polygon, and the role its colour gives it.
inline bool filledOutline(const MPolygon& piece, DrawnPiece& out)
{
    for (int i = 0; MGeometryElement* e = piece.elementAt(i); ++i) {
        const auto* fill = dynamic_cast<const MSimplePolygon*>(e);
        if (!fill || !fill->filled)
            continue;
        for (int k = 0; k < fill->points.count(); ++k)
            out.corners << *fill->points.at(k);
        out.role = fill->style.packedColor() == 0xFFFFFF ? PieceRole::Hole : PieceRole::Shaded;
        return true;
    }
    return false;
}

// The corners of an outlined piece whose sides may be shortened or hidden: a rectangle spans
// the box of the ends of the lines it still draws (its sides lie along the axes); a right
// triangle keeps its hypotenuse, and its right angle lies where the legs along the axes meet.
inline QString outlinedCorners(const MPolygon& piece, DrawnPiece& out)
{
    QList<MPoint> ends;
    for (int i = 1; i <= piece.count; ++i) {
        const MLineSegment* side = piece.side(i);
        if (!side || !side->segment())
            continue;
        const MPoint a = side->startPoint();
        const MPoint b = side->endPoint();
        if (piece.count == 4 && std::abs(a.x - b.x) > 1e-6 && std::abs(a.y - b.y) > 1e-6)
            return QStringLiteral("a rectangle's side is not level or upright");
        ends << a << b;
    }
    if (ends.isEmpty())
        return QStringLiteral("a piece draws nothing");
    if (piece.count == 4) {
        double left = ends[0].x, right = ends[0].x, bottom = ends[0].y, top = ends[0].y;
        for (const MPoint& p : ends) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        out.corners = { MPoint(left, bottom), MPoint(left, top), MPoint(right, top), MPoint(right, bottom) };
        return {};
    }
    if (piece.count != 3)
        return QStringLiteral("a piece of %1 sides").arg(piece.count);
    const MLineSegment* hypotenuse = piece.side(1);
    if (!hypotenuse || !hypotenuse->segment())
        return QStringLiteral("a triangle without its hypotenuse");
    const MPoint a = hypotenuse->startPoint();
    const MPoint b = hypotenuse->endPoint();
    // Either corner of the legs' box gives the same area; the other lines tell which it is.
    MPoint corner(b.x, a.y);
    for (const MPoint& p : ends) {
        if (std::abs(p.x - a.x) < 1e-6 && std::abs(p.y - b.y) < 1e-6)
            corner = MPoint(a.x, b.y);
    }
    out.corners = { a, b, corner };
    return {};
}

// The pieces of the figure: every polygon among its elements, in drawing order.
inline QString drawnPieces(const MShape& figure, QList<DrawnPiece>& out)
{
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        const auto* piece = dynamic_cast<const MPolygon*>(e);
        if (!piece)
            continue;
        DrawnPiece read;
        if (!filledOutline(*piece, read)) {
            const QString error = outlinedCorners(*piece, read);
            if (!error.isEmpty())
                return error;
        }
        out << read;
    }
    return out.isEmpty() ? QStringLiteral("no pieces") : QString();
}

// A coordinate in units, exactly: a multiple of an eighth, or nothing when the drawing puts
// it elsewhere.
inline std::optional<ExactRational> exactUnits(double twips, double scale)
{
    const double eighths = twips / scale * 8;
    const double rounded = std::round(eighths);
    if (std::abs(eighths - rounded) > 1e-5)
        return std::nullopt;
    return ExactRational(static_cast<qint64>(rounded), 8);
}

// The piece's area in square units by the shoelace formula, its corners measured from the
// first one at the given twips per unit; nothing when a corner is off the eighths.
inline std::optional<ExactRational> shoelaceArea(const QList<MPoint>& corners, double scale)
{
    QList<std::pair<ExactRational, ExactRational>> units;
    for (const MPoint& p : corners) {
        const auto x = exactUnits(p.x - corners[0].x, scale);
        const auto y = exactUnits(p.y - corners[0].y, scale);
        if (!x || !y)
            return std::nullopt;
        units.append({ *x, *y });
    }
    ExactRational twice;
    for (qsizetype i = 0; i < units.size(); ++i) {
        const auto& [x1, y1] = units[i];
        const auto& [x2, y2] = units[(i + 1) % units.size()];
        twice = twice + x1 * y2 - x2 * y1;
    }
    const ExactRational area = twice * ExactRational(1, 2);
    return area < ExactRational(0) ? ExactRational(0) - area : area;
}

// The area the figure asks for: its plain and shaded pieces less its holes.
inline std::optional<ExactRational> figureArea(const QList<DrawnPiece>& pieces, double scale)
{
    ExactRational total;
    for (const DrawnPiece& piece : pieces) {
        const std::optional<ExactRational> area = shoelaceArea(piece.corners, scale);
        if (!area)
            return std::nullopt;
        total = piece.role == PieceRole::Hole ? total - *area : total + *area;
    }
    return total;
}

// Whether the figure holds a right-angle mark anywhere.
inline bool hasRightAngleMark(const MShape& shape)
{
    for (int i = 0; MGeometryElement* e = shape.elementAt(i); ++i) {
        if (e->name.Find("Right Angle Bracket", 0) >= 0)
            return true;
        if (auto* sub = dynamic_cast<MShape*>(e); sub && hasRightAngleMark(*sub))
            return true;
    }
    return false;
}

} // namespace polygon_pieces
