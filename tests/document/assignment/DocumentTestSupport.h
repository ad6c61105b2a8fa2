#pragma once

#include "core/drawing/ZvPaintSink.h"
#include "tests/document/GeneratorTestSupport.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <gtest/gtest.h>

class MDocument;

class MDocument;

namespace zvtest {

// Records the texts drawn through a context, at their logical pen positions.
class TextRecorder : public ZvPaintSink
{
public:
    struct Text
    {
        int x;
        int y;
        QString text;
    };
    void drawPolyline(MDrawContext&, const QPolygonF&) override {}
    void fillPath(MDrawContext&, const QPainterPath&, const QBrush&) override {}
    void drawTextAt(MDrawContext& context, const QPointF& point, const QString& text) override;
    void drawTextInRect(MDrawContext&, const QRectF&, int, const QString&) override {}
    void drawLine(MDrawContext&, const QLineF&) override {}
    void drawPath(MDrawContext&, const QPainterPath&) override {}
    // The first text drawn that contains the part; null when none.
    const Text* find(const QString& part) const;

    QList<Text> texts;
};

// Gives each test the application's document reset to Letter portrait, half-inch margins,
// two columns, with the preferences put back and the document emptied afterwards.
class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A set of count "a + b" questions appended to the document (which owns it), with the
    // given directions; the document is renumbered.
    SumGenerator* addSet(int count, const char* directions = "Add.");

    MDocument& doc();

private:
    SettingsGuard m_settings;
};

// Page `page` of the document's flow (the key follows the worksheet) as a white picture at
// 96 dots per inch, saved beside the test program under the name, for a person to look at.
bool savePagePicture(MDocument& doc, int page, const QString& name);

} // namespace zvtest
