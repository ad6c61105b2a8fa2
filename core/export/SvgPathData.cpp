/*
 * Shortens path text by rewriting its commands one at a time while following the pen. Two gates
 * come first: passesPreconditions looks at the characters, hasOnlyTrackedCommands at the split
 * tokens, and a string that either refuses is returned untouched. The point taken from the moveto
 * then runs by reference through compactLineTo and compactCurveTo, so tokens must be handled in
 * order. Spare letters and commas between commands go last, because the earlier steps find
 * commands by letter and coordinates by comma.
 */
#include "core/export/SvgPathData.h"

namespace {

QString formatNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// Text that does not read counts as 0, as a renderer would treat it.
double readNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// Counts commas only; whether the two halves are numbers is not checked here.
bool isPair(const QString& text)
{
    return text.count(QLatin1Char(',')) == 1;
}

// Only the commands whose current point is tracked below may be rewritten: any other
// command (an elliptical arc, say) would leave the following relative forms computed from
// the wrong point.
bool hasOnlyTrackedCommands(const QStringList& tokens)
{
    if (tokens.size() < 2 || !tokens[0].startsWith(QLatin1Char('M')) || !isPair(tokens[0].mid(1)))
        return false;
    for (int i = 1; i < tokens.size(); ++i) {
        const QString& token = tokens[i];
        if (token.startsWith(QLatin1Char('L'))) {
            if (!isPair(token.mid(1)))
                return false;
        } else if (token.startsWith(QLatin1Char('C'))) {
            const QStringList points = token.mid(1).split(QLatin1Char(' '));
            if (points.size() != 3 || !isPair(points[0]) || !isPair(points[1]) || !isPair(points[2]))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool passesPreconditions(const QString& data)
{
    for (QChar c : data) {
        const char lower = c.toLower().toLatin1();
        // The e is refused because tokenizePathData starts a token at every letter and would cut
        // 1e-05 in two. A character outside Latin-1 converts to 0 and is skipped.
        if (lower && QByteArrayView("vhzsqte").contains(lower))
            return false;
        // Relative commands are refused because the compactors read every pair as absolute.
        if (c == QLatin1Char('l') || c == QLatin1Char('c'))
            return false;
    }
    // A second moveto would change the point that a closing command returns to.
    if (data.indexOf(QLatin1Char('m'), 1) >= 0 || data.indexOf(QLatin1Char('M'), 1) >= 0)
        return false;
    return data.contains(QLatin1Char(' '));
}

} // namespace

QStringList tokenizePathData(const QString& data)
{
    QStringList tokens;
    int start = 0;
    for (int i = 1; i <= data.size(); ++i) {
        // The loop runs one step past the end to flush the last token; the size test stands first
        // so that data[i] is not read there.
        if (i == data.size() || data[i].isLetter()) {
            tokens.append(data.mid(start, i - start).trimmed());
            start = i;
        }
    }
    return tokens;
}

QString compactLineTo(const QString& token, double& currentX, double& currentY)
{
    const QStringList xy = token.mid(1).split(QLatin1Char(','));
    const double x = readNumber(xy.value(0));
    const double y = readNumber(xy.value(1));
    const double dx = x - currentX;
    const double dy = y - currentY;
    // The pen takes the parsed coordinates, not the printed ones, so the rounding of one offset
    // does not enter the next subtraction.
    currentX = x;
    currentY = y;
    if (dx != 0 && dy != 0) {
        // A minus sign separates the numbers by itself: from 100,200 the token L110,195 becomes
        // l10-5.
        const QString fy = formatNumber(dy);
        const QString relative = QLatin1Char('l') + formatNumber(dx)
            + (fy.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral(",")) + fy;
        QString absolute = token;
        if (xy.value(1).startsWith(QLatin1Char('-')))
            absolute.replace(QLatin1String(",-"), QLatin1String("-"));
        return relative.size() < absolute.size() ? relative : absolute;
    }
    if (dx != 0) {
        const QString relative = QLatin1Char('h') + formatNumber(dx);
        const QString absolute = QLatin1Char('H') + formatNumber(x);
        return relative.size() < absolute.size() ? relative : absolute;
    }
    // Also reached when the pen does not move: at y = 200 that gives v0, since V200 is longer.
    const QString relative = QLatin1Char('v') + formatNumber(dy);
    const QString absolute = QLatin1Char('V') + formatNumber(y);
    return relative.size() < absolute.size() ? relative : absolute;
}

QString compactCurveTo(const QString& token, double& currentX, double& currentY)
{
    const QStringList points = token.mid(1).split(QLatin1Char(' '));
    double values[6] = {};
    for (int p = 0; p < 3; ++p) {
        const QStringList xy = points.value(p).split(QLatin1Char(','));
        values[2 * p] = readNumber(xy.value(0));
        values[2 * p + 1] = readNumber(xy.value(1));
    }
    QString absolute = token;
    absolute.replace(QLatin1String(" -"), QLatin1String("-"));
    absolute.replace(QLatin1String(",-"), QLatin1String("-"));

    // All three points are offsets from where the curve starts, so the pen moves only after this
    // loop.
    QString relative = QStringLiteral("c");
    for (int p = 0; p < 3; ++p) {
        if (p > 0)
            relative += QLatin1Char(' ');
        relative
            += formatNumber(values[2 * p] - currentX) + QLatin1Char(',') + formatNumber(values[2 * p + 1] - currentY);
    }
    relative.replace(QLatin1String(",-"), QLatin1String("-"));
    relative.replace(QLatin1String(" -"), QLatin1String("-"));
    currentX = values[4];
    currentY = values[5];
    return relative.size() < absolute.size() ? relative : absolute;
}

QString rewriteSvgPathData(const QString& data, bool closingAllowed)
{
    if (!passesPreconditions(data))
        return data;
    QStringList tokens = tokenizePathData(data);
    if (!hasOnlyTrackedCommands(tokens))
        return data;

    const QString start = tokens.first().mid(1);
    // Compares text, not values: L0.0,0 does not close a path that began with M0,0.
    if (closingAllowed && tokens.last().startsWith(QLatin1Char('L')) && tokens.last().mid(1) == start)
        tokens.last() = QStringLiteral("z");

    const QStringList xy = start.split(QLatin1Char(','));
    double x = readNumber(xy.value(0));
    double y = readNumber(xy.value(1));
    // With closing allowed, M10,10 L20,10 L20,30 L10,10 ends as M10,10H20V30z; h10 and v20 are no
    // shorter than H20 and V30, and a tie keeps the absolute form.
    for (int i = 1; i < tokens.size(); ++i) {
        if (tokens[i].startsWith(QLatin1Char('L')))
            tokens[i] = compactLineTo(tokens[i], x, y);
        else if (tokens[i].startsWith(QLatin1Char('C')))
            tokens[i] = compactCurveTo(tokens[i], x, y);
    }
    // A repeated command letter may go when a minus sign separates the numbers instead.
    for (int i = 2; i < tokens.size(); ++i) {
        // Starts at the third token because the second follows the M and has its own rule below.
        // The size test skips a lone z, which has no second character.
        QString& token = tokens[i];
        if (token.size() > 1 && token[0] == tokens[i - 1][0] && token[1] == QLatin1Char('-'))
            token.remove(0, 1);
    }
    // After a moveto, further pairs are absolute linetos.
    if (tokens[1].startsWith(QLatin1String("L-")))
        tokens[1].remove(0, 1);
    // Left until now because the pair check and the split above both need this comma.
    tokens[0].replace(QLatin1String(",-"), QLatin1String("-"));
    return tokens.join(QString());
}

QString pointsToPathData(const QString& points)
{
    // Empty input still gives one piece, hence a bare M, which the compact variant returns
    // unchanged.
    QStringList pieces = points.trimmed().split(QLatin1Char(' '));
    for (int i = 0; i < pieces.size(); ++i)
        pieces[i].prepend(i == 0 ? QLatin1Char('M') : QLatin1Char('L'));
    return pieces.join(QLatin1Char(' '));
}

QString pointsToCompactPathData(const QString& points)
{
    return rewriteSvgPathData(pointsToPathData(points), false);
}
