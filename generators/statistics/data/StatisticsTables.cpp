/*
 * Loads the compiled-in CSV tables of named values and hands them out by name. The first query of
 * any kind makes store() read every file, passing each through parseStatisticsTable, which splits
 * rows with splitRow and readField. Later queries only read the finished store. A file that fails
 * is logged and listed as a problem, and its table is then not found, while the other tables stay
 * usable.
 */
#include "generators/statistics/data/StatisticsTables.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QtDebug>

#include <cmath>

namespace {

// The tables are compiled in as resources by the layer's build file.
const char* const kTableFolder = ":/statistics";

// names holds each file found, including those that failed, while tables holds only those that
// parsed. Nothing changes after loading, so pointers into tables stay valid.
struct TableStore
{
    QHash<QString, StatisticsTable> tables;
    QStringList names;
    QStringList problems;
};

// One CSV field starting at pos; pos ends on the separator or past the end.
bool readField(const QString& line, qsizetype& pos, QString& field)
{
    field.clear();
    // A quote opens a quoted field only as its first character. Inside one a comma is plain text,
    // so "Rome, Italy",5 gives the name Rome, Italy and leaves pos on the second comma.
    if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
        ++pos;
        while (pos < line.size()) {
            const QChar c = line.at(pos++);
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
                // A doubled quote stands for one quote character, so the second is skipped and the
                // field goes on.
                field += c;
                ++pos;
            } else {
                // A closing quote must end the field: "ab"c is refused.
                return pos == line.size() || line.at(pos) == QLatin1Char(',');
            }
        }
        return false; // unclosed quote
    }
    while (pos < line.size() && line.at(pos) != QLatin1Char(',')) {
        if (line.at(pos) == QLatin1Char('"'))
            return false;
        field += line.at(pos++);
    }
    return true;
}

bool splitRow(const QString& line, QStringList& fields)
{
    fields.clear();
    qsizetype pos = 0;
    QString field;
    for (;;) {
        if (!readField(line, pos, field))
            return false;
        fields.append(field);
        // After a final comma pos is still short of the end here, so one more pass adds an empty
        // last field: "a," gives two fields.
        if (pos >= line.size())
            return true;
        ++pos; // the comma
    }
}

const TableStore& store()
{
    // A function-local static: parsed once, by the first caller, on any thread.
    static const TableStore loaded = [] {
        TableStore s;
        const QDir folder(QString::fromLatin1(kTableFolder));
        const QStringList files = folder.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            // Drops the four characters of ".csv".
            const QString name = file.chopped(4);
            s.names.append(name);
            QFile f(folder.filePath(file));
            StatisticsTable table;
            QString problem;
            if (!f.open(QIODevice::ReadOnly))
                problem = QStringLiteral("cannot be opened");
            else if (parseStatisticsTable(f.readAll(), table, problem))
                s.tables.insert(name, std::move(table));
            // problem stays empty on success, so this one check covers both a failed open and a
            // failed parse.
            if (!problem.isEmpty()) {
                s.problems.append(name + QStringLiteral(": ") + problem);
                qWarning("statistics table %s: %s", qPrintable(name), qPrintable(problem));
            }
        }
        return s;
    }();
    return loaded;
}

} // namespace

bool parseStatisticsTable(const QByteArray& text, StatisticsTable& table, QString& problem)
{
    // Starts afresh, but a failure further down leaves the rows read so far in table, so callers
    // must go by the result.
    table = {};
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    bool headerSeen = false;
    QStringList fields;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Once the header is seen, a line starting with # is a row like the others.
        if (line.isEmpty() || (!headerSeen && line.startsWith(QLatin1Char('#'))))
            continue;
        // Counts from 1 and includes skipped lines, so it matches the line shown in an editor.
        const QString where = QStringLiteral("line %1").arg(i + 1);
        if (!headerSeen) {
            if (line != QLatin1String("name,value")) {
                problem = where + QStringLiteral(": the header is not \"name,value\"");
                return false;
            }
            headerSeen = true;
            continue;
        }
        if (!splitRow(line, fields) || fields.size() != 2) {
            problem = where + QStringLiteral(": not a row of a name and a value");
            return false;
        }
        bool ok = false;
        const double value = fields.at(1).toDouble(&ok);
        if (!ok || !std::isfinite(value) || fields.at(0).trimmed().isEmpty()) {
            problem = where + QStringLiteral(": no name or no number");
            return false;
        }
        // Both lists grow together, which keeps them equal in length and matched by index.
        table.names.append(fields.at(0));
        table.values.append(value);
    }
    if (!headerSeen || table.values.isEmpty()) {
        problem = QStringLiteral("no rows");
        return false;
    }
    return true;
}

const StatisticsTable* statisticsTable(const QString& name)
{
    const TableStore& s = store();
    const auto it = s.tables.constFind(name);
    return it == s.tables.constEnd() ? nullptr : &it.value();
}

QStringList statisticsTableNames()
{
    return store().names;
}

QStringList statisticsTableProblems()
{
    return store().problems;
}
