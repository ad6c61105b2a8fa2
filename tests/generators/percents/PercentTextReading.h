#pragma once

#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

namespace zvtest {

// The words as one line: math brackets dropped and every run of blanks one blank.
inline QString flatText(const MMathList& list)
{
    QString text = list.toInputMarkup().ToQString();
    static const QRegularExpression brackets(QStringLiteral("[\\[\\]]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(brackets).replace(blanks, QStringLiteral(" ")).trimmed();
}

// A number as the page writes it ("1,250", "0.07", "10/3") as an exact fraction.
inline ExactRational exactNumber(QString text)
{
    text.remove(QLatin1Char(','));
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash > 0)
        return exactNumber(text.left(slash)) / exactNumber(text.mid(slash + 1));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return ExactRational(text.toLongLong());
    qint64 scale = 1;
    for (qsizetype i = point + 1; i < text.size(); ++i)
        scale *= 10;
    return ExactRational(text.remove(QLatin1Char('.')).toLongLong(), scale);
}

} // namespace zvtest
