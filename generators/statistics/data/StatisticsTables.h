#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

// One stored table of named values, in stored order (series oldest first).
struct StatisticsTable
{
    QList<double> values;
    QStringList names;
};

// The compiled-in table of that file name without its ".csv" ("set-2", "set-8-metric"), read
// and parsed once for the whole process on first use; null when it is missing or malformed.
const StatisticsTable* statisticsTable(const QString& name);

// Every stored table's name, and "name: reason" for each that could not be read.
QStringList statisticsTableNames();
QStringList statisticsTableProblems();

// Parses one table's text: comment lines ("# …"), the header "name,value", then rows of a
// name (CSV-quoted where needed) and a plain decimal value. False with a reason when any
// line does not read.
bool parseStatisticsTable(const QByteArray& text, StatisticsTable& table, QString& problem);
