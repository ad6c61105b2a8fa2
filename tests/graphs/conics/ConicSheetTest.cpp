// Draws one conic of each kind on the plane it fits itself to, into the build folder, for a
// person to look at: the curve lies inside the window, the hyperbola's branches and the
// parabola's arms end on the edges with arrow heads.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/conics/MConicCircle.h"
#include "graphs/conics/MEllipse.h"
#include "graphs/conics/MHyperbola.h"
#include "graphs/conics/MParabola.h"
#include "tests/graphs/conics/ConicTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>
#include <memory>

TEST(ConicSheet, OneConicOfEachKindOnItsFittedPlane)
{
    constexpr int kCell = 3600; // twips
    constexpr double kScale = 2.0;
    constexpr double kTwipsPerPixel = 1440.0 / (96 * kScale);
    MConicCircle circle;
    MParabola parabola;
    MHyperbola hyperbola;
    MEllipse ellipse;
    conictest::setCoefficients(circle, { "1", "1", "-4", "6", "-12" });
    conictest::setCoefficients(parabola, { "0", "1", "-8", "2", "17" });
    conictest::setCoefficients(hyperbola, { "16", "-9", "-32", "-36", "-164" });
    conictest::setCoefficients(ellipse, { "25", "4", "100", "-8", "4" });
    MConicSection* conics[] = { &circle, &parabola, &hyperbola, &ellipse };

    QImage image(int(4 * kCell / kTwipsPerPixel), int(kCell / kTwipsPerPixel), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        for (int i = 0; i < 4; ++i) {
            std::unique_ptr<MGeometryGraph> plane(conics[i]->makeFittedGraph(3000));
            ASSERT_NE(plane, nullptr) << conics[i]->typeName().ToQString().toStdString();
            const MIntPoint topLeft(200 + i * kCell, -200);
            MIntSize size;
            plane->drawAtTopLeft(&size, &context, &topLeft, 0);
            EXPECT_GT(size.cx, 0);
            EXPECT_LE(size.cx, kCell - 200);
        }
        context.end();
    }
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("conic-sections.png")));
}
