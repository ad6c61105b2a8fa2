#pragma once

// Checks both decimal multiplication topics' tests share, computed without the kit: numbers
// read as integers scaled by a power of ten, and a vertical multiplication read back cell by
// cell from where its labels stand.

#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cmath>

namespace decimaltest {

// A decimal text as digits and places: "0.026" is 26 with 3 places. False for anything but
// digits with at most one point.
struct ScaledNumber
{
    qint64 digits = 0;
    int places = 0;
};

inline bool readScaled(const QString& text, ScaledNumber& out)
{
    out = {};
    bool point = false;
    int digitCount = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (point)
                return false;
            point = true;
        } else if (c.isDigit()) {
            out.digits = out.digits * 10 + (c.unicode() - '0');
            out.places += point ? 1 : 0;
            ++digitCount;
        } else {
            return false;
        }
    }
    return digitCount > 0 && digitCount <= 18;
}

inline qint64 powerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Whether two scaled numbers are the same value, whatever trailing zeros they carry.
inline bool sameValue(const ScaledNumber& a, const ScaledNumber& b)
{
    const int places = std::max(a.places, b.places);
    return a.digits * powerOfTen(places - a.places) == b.digits * powerOfTen(places - b.places);
}

inline QString labelText(const MLabel& label) { return label.content().toInputText().ToQString(); }

// A vertical multiplication read back by position. Rows count up from the product row (0);
// cells are keyed by half columns from the product's last digit: a digit of column c (c = 0
// the last, -1 the one before ...) has key 2c, a point standing on the left edge of that
// column has key 2c - 1. Signs and lines are left out.
struct ReadLayout
{
    QMap<int, QMap<int, QString>> rows;
    QMap<int, QStringList> names; // the label names met in each row
    QString fault;                // why it could not be read

    // The row's cells; an empty map for a row without any.
    const QMap<int, QString>& cells(int row) const
    {
        static const QMap<int, QString> none;
        const auto it = rows.constFind(row);
        return it == rows.constEnd() ? none : *it;
    }

    // The row's digits as an integer, each weighted by its column (an empty cell counts 0).
    qint64 rowValue(int row) const
    {
        qint64 value = 0;
        for (auto it = cells(row).constBegin(), end = cells(row).constEnd(); it != end; ++it) {
            if (it.key() % 2 == 0 && it.value() != QLatin1String("."))
                value += (it.value().toInt()) * powerOfTen(-it.key() / 2);
        }
        return value;
    }
    // The key of the row's point; 1 when it has none.
    int pointKey(int row) const
    {
        for (auto it = cells(row).constBegin(), end = cells(row).constEnd(); it != end; ++it) {
            if (it.value() == QLatin1String("."))
                return it.key();
        }
        return 1;
    }
    // The row left to right as written, with a blank for every empty column.
    QString rowText(int row) const
    {
        QString text;
        int previous = 0;
        bool first = true;
        for (auto it = cells(row).constBegin(), end = cells(row).constEnd(); it != end; ++it) {
            if (!first && it.key() % 2 == 0 && previous % 2 == 0)
                text += QString((it.key() - previous) / 2 - 1, QLatin1Char(' '));
            text += it.value();
            previous = it.key();
            first = false;
        }
        return text;
    }
};

// Reads the labels of the shapes together, placed by the grid's metrics.
inline ReadLayout readLayout(const MFixedCharacterGrid& grid, const QList<const MShape*>& shapes)
{
    ReadLayout out;
    QList<MLabel*> labels;
    for (const MShape* s : shapes)
        labels += s->labelList();
    const MLabel* last = nullptr;
    for (const MLabel* l : labels) {
        if (l->name == "Product Digit0")
            last = l;
    }
    if (!last) {
        out.fault = QStringLiteral("no label \"Product Digit0\"");
        return out;
    }
    const double x0 = last->position.x;
    const double y0 = last->position.y;
    const double edgeToDigit = grid.charWidth / 2 + grid.margins.left;
    for (const MLabel* l : labels) {
        const QString name = l->name.ToQString();
        if (name.contains(QLatin1String("Symbol")))
            continue;
        const QString text = labelText(*l);
        const int row = int(std::lround((l->position.y - y0) / grid.rowPitch));
        const bool point = text == QLatin1String(".");
        const double column = (l->position.x - x0 + (point ? edgeToDigit : 0)) / grid.columnPitch;
        const int key = 2 * int(std::lround(column)) - (point ? 1 : 0);
        if (std::fabs(column - std::lround(column)) > 0.01) {
            out.fault = QStringLiteral("label %1 '%2' between columns").arg(name, text);
            return out;
        }
        if (out.rows[row].contains(key)) {
            out.fault = QStringLiteral("two labels in row %1 at %2").arg(row).arg(key);
            return out;
        }
        out.rows[row].insert(key, text);
        out.names[row] << name;
    }
    return out;
}

// The first grid met in the shapes, at any depth.
inline const MFixedCharacterGrid* findGrid(const MShape* shape)
{
    if (!shape)
        return nullptr;
    if (auto* g = dynamic_cast<const MFixedCharacterGrid*>(shape))
        return g;
    for (int i = 0; i < shape->elements.GetCount(); ++i) {
        if (auto* sub = dynamic_cast<const MShape*>(shape->elementAt(i))) {
            if (const MFixedCharacterGrid* g = findGrid(sub))
                return g;
        }
    }
    return nullptr;
}

// Checks a vertical multiplication of first times second against the test's own partial
// products: the factors in their rows, one row per nonzero partial product (each digit pair,
// or each digit of the second when condensed) in order, their sum as the product, and every
// row's point where the product's places put it (or no point at all for integers).
inline QString checkMultiplicationLayout(
    const ReadLayout& layout, const QString& first, const QString& second, bool condensed, bool integers)
{
    if (!layout.fault.isEmpty())
        return layout.fault;
    QString top = first;
    QString bottom = second;
    top.remove(QLatin1Char('.'));
    bottom.remove(QLatin1Char('.'));
    const auto placesOf = [](const QString& text) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        return point < 0 ? 0 : int(text.size() - point - 1);
    };
    const int places = placesOf(first) + placesOf(second);
    QList<qint64> partials;
    qint64 total = 0;
    const int t = int(top.size());
    const int b = int(bottom.size());
    for (int i = 0; i < b; ++i) {
        const int bd = bottom.at(b - 1 - i).digitValue();
        if (condensed) {
            const qint64 p = bd * top.toLongLong() * powerOfTen(i);
            if (p != 0)
                partials << p;
            total += p;
            continue;
        }
        for (int j = 0; j < t; ++j) {
            const qint64 p = qint64(bd) * top.at(t - 1 - j).digitValue() * powerOfTen(i + j);
            if (p != 0)
                partials << p;
            total += p;
        }
    }
    const int m = int(partials.size());
    if (layout.rows.size() != m + 3)
        return QStringLiteral("%1 rows for %2 partial products").arg(layout.rows.size()).arg(m);
    const auto written = [&](int row) { return layout.rowText(row); };
    if (written(m + 2) != (integers ? top : first))
        return QStringLiteral("top row '%1' for %2").arg(written(m + 2), first);
    if (written(m + 1) != (integers ? bottom : second))
        return QStringLiteral("bottom row '%1' for %2").arg(written(m + 1), second);
    const int pointKey = 2 * (1 - places) - 1;
    for (int r = 0; r <= m; ++r) {
        const qint64 expected = r == 0 ? total : partials.at(m - r);
        if (layout.rowValue(r) != expected)
            return QStringLiteral("row %1 reads %2, not %3").arg(r).arg(layout.rowValue(r)).arg(expected);
        if (!layout.rows.value(r).contains(0))
            return QStringLiteral("row %1 does not reach the last column").arg(r);
        const int key = layout.pointKey(r);
        if (integers ? key != 1 : key != pointKey)
            return QStringLiteral("row %1 has its point at %2").arg(r).arg(key);
    }
    if (integers) {
        for (int r : { m + 1, m + 2 }) {
            if (layout.pointKey(r) != 1)
                return QStringLiteral("a factor row keeps its point");
        }
    }
    return {};
}

} // namespace decimaltest
