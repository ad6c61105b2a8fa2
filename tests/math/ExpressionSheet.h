#pragma once

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "math/tree/MExpression.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace zvtest {

// One expression per row at 150 dpi, for a person to look at. Drawing each row must advance
// the pen by its measured width.
inline QImage drawExpressionTrees(const std::vector<MExpression>& rows, int widthPixels)
{
    const int rowHeight = 900;
    const double scale = 150.0 / 96.0;
    QImage image(widthPixels, int((int(rows.size()) * rowHeight + 600) * 150 / 1440),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, scale);
    int y = -700;
    for (const MExpression& row : rows) {
        MExpression e(row);
        MIntPoint pen(300, y);
        MLayoutBox box;
        e.draw(box, context, pen, defaultMathFont(), false, false, false, false, false);
        EXPECT_EQ(pen.x - 300, box.width());
        y -= rowHeight;
    }
    context.end();
    return image;
}

// The same for expressions read from their texts.
inline QImage drawExpressionRows(std::initializer_list<const char*> rows, int widthPixels)
{
    std::vector<MExpression> trees;
    for (const char* text : rows)
        trees.emplace_back(text);
    return drawExpressionTrees(trees, widthPixels);
}

} // namespace zvtest
