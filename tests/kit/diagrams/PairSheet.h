#pragma once

#include <QtCore/QString>

#include <memory>
#include <vector>

class MShape;

// One row of a picture sheet: a diagram's question figure, its answer figure, and both as
// they print with answers shown (the answer drawn over the question in place).
struct PairSheetRow
{
    QString title;
    std::unique_ptr<MShape> question;
    std::unique_ptr<MShape> answer;
};

// Draws the rows into a PNG beside the test program; false when nothing could be saved.
bool savePairSheet(const std::vector<PairSheetRow>& rows, const QString& fileName);
