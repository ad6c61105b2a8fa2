/*
 * Turns a description into title case in one pass from left to right. The text is lowered first;
 * then at each word start a fixed phrase is tried, next a small word that stays lower case, and
 * otherwise the first letter is raised. The tables are built on first use and shared by later
 * calls.
 */
#include "document/TitleCase.h"

#include "core/model/CString.h"
#include <QtCore/QStringList>
#include <algorithm>

namespace {

// Sorted case-insensitively and then reversed, so of two entries sharing a beginning
// the longer is tried first ("x-coordinates" before "x-coordinate" before "x").
QStringList descending(QStringList list)
{
    // Plain ascending order puts a shorter entry before a longer one that begins with it, so the
    // reversal is what makes the first match the longest.
    std::sort(list.begin(), list.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    std::reverse(list.begin(), list.end());
    return list;
}

struct Tables
{
    // Matched with case against lowered text, so an entry containing a capital would never be
    // found.
    QStringList smallWords;
    // Matched without regard to case and copied into the text exactly as spelled here.
    QStringList phrases;
    // The hyphen and slash count, so a word also starts after them: "x-axis" inside a title
    // becomes "x-Axis".
    QString separators = QStringLiteral(" ()[]{},./:-");
};

// Built once and only read afterwards, so the conversion needs no lock.
const Tables& tables()
{
    static const Tables t = [] {
        Tables t;
        t.smallWords = descending({ "a", "an", "the", "and", "but", "or", "nor", "at", "by", "for", "from", "in",
            "into", "of", "off", "on", "onto", "out", "over", "up", "with", "to", "as", "if", "it", "its", "x", "y",
            "x-coordinate", "y-coordinate", "z-coordinate", "x-coordinates", "y-coordinates", "z-coordinates", "f",
            "g", "h", "f(x)", "g(x)", "h(x)", "w/", "vs", "cm", "mm", "km", "b", QString::fromUtf8("e\u02E3") });
        // "Limits - At" is listed because the small words would otherwise leave "at" in lower
        // case.
        t.phrases = descending({ "The Quadratic Formula", "nPr", "nCr", "3D", "2D",
            QString::fromUtf8("L'H\u00F4pital's Rule"), QString::fromUtf8("l'H\u00F4pital"), "X-Int", "Y-Int",
            "X-Intercept", "Y-Intercept", "X-Intercepts", "Y-Intercepts", "The Binomial Theorem",
            "The Fundamental Theorem of Algebra", "The Remainder Theorem", "The Rational Root Theorem",
            "The Mean Value Theorem", "The First Fundamental Theorem of Calculus",
            "The Second Fundamental Theorem of Calculus", "The Exterior Angle Theorem", "The Pythagorean Theorem",
            "The Triangle Angle Bisector Theorem", "The Triangle Inequality Theorem", "The Conjugate Root Theorem",
            "De Moivre's Theorem", "The Midpoint Formula", "The Distance Formula", "The Distributive Property",
            "The Quotient Property", "The Product Property", "Euler's Formula", "Heron's Formula",
            "Descartes' Rule of Signs", "Co-vertex", "Co-vertices", QString::fromUtf8("a\u00B2"),
            QString::fromUtf8("b\u00B2"), QString::fromUtf8("c\u00B2"), QString::fromUtf8("r\u00B2"),
            QString::fromUtf8("x\u00B2"), QString::fromUtf8("y\u00B2"), "SSS", "ASA", "SAS", "AAS", "SSA", "HL",
            "Limits - At", "Limits - By", "Limits - In Form of Definition of Derivative", "IQR", "MAD", "GCF", "LCM",
            "SA", "SA + V", "Base e", "VLT" });
        return t;
    }();
    return t;
}

bool endsWord(const QString& text, qsizetype end, const QString& separators)
{
    // Keeps an entry from matching the beginning of a longer word: "MAD" does not match in "made".
    return end == text.size() || separators.contains(text.at(end));
}

// The length of the first entry matching at pos and ending a word, or 0.
qsizetype matchAt(const QString& text, qsizetype pos, const QStringList& entries, Qt::CaseSensitivity cs,
    const QString& separators, const QString** matched)
{
    const QStringView rest = QStringView(text).mid(pos);
    for (const QString& entry : entries) {
        if (entry.size() <= rest.size() && rest.left(entry.size()).compare(entry, cs) == 0
            && endsWord(text, pos + entry.size(), separators)) {
            *matched = &entry;
            return entry.size();
        }
    }
    return 0;
}

} // namespace

CString titleCaseDescription(const CString& description)
{
    const Tables& t = tables();
    // Capitals in the input are lost here, so an acronym survives only through the phrase table:
    // "SAS" stays, while "ABC" becomes "Abc".
    QString text = description.ToQString().toLower();
    qsizetype pos = 0;
    while (pos < text.size()) {
        const bool wordStart = pos == 0 || t.separators.contains(text.at(pos - 1));
        if (!wordStart) {
            ++pos;
            continue;
        }
        const QString* matched = nullptr;
        // Phrases go before small words, so "the quadratic formula" gets its capital "The" in
        // mid-title too.
        if (const qsizetype n = matchAt(text, pos, t.phrases, Qt::CaseInsensitive, t.separators, &matched)) {
            // The match has the entry's own length, so the replacement leaves the text length and
            // the later positions unchanged.
            text.replace(pos, n, *matched);
            pos += n;
            continue;
        }
        // The first word is capitalised even when it is a small one: "the slope of a line" becomes
        // "The Slope of a Line".
        if (pos != 0) {
            if (const qsizetype n = matchAt(text, pos, t.smallWords, Qt::CaseSensitive, t.separators, &matched)) {
                pos += n;
                continue;
            }
        }
        text[pos] = text.at(pos).toUpper();
        ++pos;
    }
    return CString(text);
}
