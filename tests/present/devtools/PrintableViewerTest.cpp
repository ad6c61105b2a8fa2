/*
 * Drives a viewer for printable objects, and a rotate-and-scale demo built around it, through
 * their controls and checks what they show, copy, save and print. Seams stand in for the modal
 * dialogs, so printing ends in a PDF in the test directory, which Poppler tools then count, read
 * or turn into pictures. The viewer works on objects that the tests keep on their own stack, so
 * these are taken out of it before they go. Some pictures are only saved for a look by eye.
 */
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MPrintableWidget.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/export/ZvClipboard.h"
#include "figures/MShape.h"
#include "math/tree/MExpression.h"
#include "present/devtools/MPrintableWidgetGroup.h"
#include "present/devtools/MRotateScaleLabelDemo.h"
#include "present/devtools/PrintTestPages.h"
#include "tests/core/SamplePrintables.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace PrintableViewerTest {

using namespace zvtest;

// Searches the whole widget tree by object name and gives null when the name or the type does not
// match, so the object names of the form are part of what these tests fix.
template <class T> T* child(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}

// Prints the viewer's chosen entry into a PDF of that name through the print dialog seam;
// the path, or nothing when the dialog was cancelled.
QString printEntry(MPrintableWidgetGroup& viewer, int entry, const QString& name, bool accept = true)
{
    // Each call needs a file name of its own: a PDF left by an earlier call would pass for a
    // printed one.
    const QString pdf = QDir(testTempDir()).filePath(name);
    child<QComboBox>(viewer, "printTestCombo")->setCurrentIndex(entry);
    // The seam holds until the function returns. The click below runs the handler before that, so
    // the references it captures are still valid.
    ScopedSeam seam(DialogSeams::printDialog,
        std::function<bool(QWidget*, QPrinter*, int)>([&](QWidget* parent, QPrinter* printer, int) {
            EXPECT_EQ(parent, nullptr);
            EXPECT_EQ(printer->resolution(), QPrinter(QPrinter::HighResolution).resolution());
            printer->setOutputFormat(QPrinter::PdfFormat);
            // The file name is set even for a refused dialog, so a missing PDF shows that the
            // viewer heeded the refusal and not that it had nowhere to print.
            printer->setOutputFileName(pdf);
            return accept;
        }));
    child<QToolButton>(viewer, "printButton")->click();
    return QFile::exists(pdf) ? pdf : QString();
}

// The next widget of the focus chain that is not a part of the widget itself.
QWidget* nextFocus(QWidget* widget)
{
    QWidget* next = widget->nextInFocusChain();
    // A spin box or an editable control has inner widgets in the chain, which do not count as the
    // next control. Coming back to the widget itself ends the walk when nothing else takes part.
    while (next && next != widget && widget->isAncestorOf(next))
        next = next->nextInFocusChain();
    return next;
}

// Reads the number after the six characters of "Pages:", so "Pages:   24" gives 24. Without such a
// line the result is -1, which no expected count equals.
int pdfPages(const QString& pdf)
{
    const QString info = runPoppler(QStringLiteral("pdfinfo"), { pdf });
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The dash sends the text to standard output, from where it is returned, instead of into a file.
QString pdfText(const QString& pdf)
{
    return runPoppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
}

// First and last page are the same and -singlefile leaves the page number out of the name, so the
// picture is exactly the stem plus ".png", next to the test program. At 60 dpi a page 8.5 inches
// wide becomes 510 pixels.
void savePdfPage(const QString& pdf, int page, const QString& stem)
{
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), QStringLiteral("-f"),
            QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf,
            QDir(QCoreApplication::applicationDirPath()).filePath(stem) });
}

// Light blue pixels of the layout box outline (150, 150, 255).
int outlinePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The ranges leave room for softened edges: the pure colour passes, and so does a
            // quarter blend with white, about (176, 176, 255). White fails on its red of 255,
            // black on its blue of 0.
            count += qBlue(p) > 230 && qRed(p) > 110 && qRed(p) < 200 && std::abs(qRed(p) - qGreen(p)) < 20;
        }
    return count;
}

TEST(PrintableViewer, FormHasItsControlsEntriesAndTabOrder)
{
    MPrintableWidgetGroup viewer;
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("MPrintable Viewer"));
    auto* combo = child<QComboBox>(viewer, "printTestCombo");
    // Stops the test on a wrong count, since the entries below are addressed by index.
    ASSERT_EQ(combo->count(), 28);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Current view"));
    const std::pair<int, const char*> entries[] = { { 1, "Base font sampler" }, { 6, "MExpression basic size check" },
        { 20, "Line graph & compound ineq" }, { 24, "Geo Graphs check" }, { 25, "MMathList size check" },
        { 26, "All tests above" }, { 27, "StyleStrategy sampler" } };
    for (const auto& [index, text] : entries)
        EXPECT_EQ(combo->itemText(index), QLatin1String(text));
    auto* zoom = child<QSpinBox>(viewer, "zoom");
    EXPECT_EQ(zoom->minimum(), 25);
    EXPECT_EQ(zoom->maximum(), 1000);
    EXPECT_EQ(zoom->singleStep(), 25);
    EXPECT_EQ(zoom->value(), 100);
    EXPECT_EQ(zoom->suffix(), QStringLiteral("%"));
    zoom->setValue(5000);
    EXPECT_EQ(zoom->value(), 1000) << "the range refuses what lies outside";
    EXPECT_EQ(child<QCheckBox>(viewer, "boundingBox")->text(), QStringLiteral("Bounding box"));
    EXPECT_EQ(child<QLabel>(viewer, "size")->text(), QString());
    // Together the three checks fix the order zoom, bounding box, entry list, print button.
    EXPECT_EQ(nextFocus(zoom), child<QCheckBox>(viewer, "boundingBox"));
    EXPECT_EQ(nextFocus(child<QCheckBox>(viewer, "boundingBox")), combo);
    EXPECT_EQ(nextFocus(combo), child<QToolButton>(viewer, "printButton"));
    // The meta-object builds it without arguments.
    std::unique_ptr<QObject> made(MPrintableWidgetGroup::staticMetaObject.newInstance());
    EXPECT_NE(qobject_cast<MPrintableWidgetGroup*>(made.get()), nullptr);
}

TEST(PrintableViewer, ControlsAndViewerStayInStep)
{
    MPrintableWidgetGroup viewer;
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    MPrintableWidget* widget = viewer.printableWidget();
    auto* zoom = child<QSpinBox>(viewer, "zoom");
    auto* box = child<QCheckBox>(viewer, "boundingBox");
    auto* grid = child<QCheckBox>(viewer, "grid");

    // First direction: a change in a control must reach the viewer at once.
    zoom->setValue(250);
    EXPECT_EQ(widget->zoom(), 250);
    box->setChecked(true);
    grid->setChecked(true);
    EXPECT_TRUE(widget->drawsBoundingBox());
    EXPECT_TRUE(widget->drawsGrid());

    // Changes made on the viewer itself show in the controls.
    widget->enableUserZoom(true);
    widget->enableUserBoundingBox(true);
    // An angle delta of 120 is one notch of an ordinary wheel. sendEvent delivers it before
    // returning, so the new zoom can be read on the next line.
    QWheelEvent wheel(QPointF(20, 20), widget->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
    // The size of the step is left open; what counts is that the zoom moved and that the spin box
    // shows the same value.
    EXPECT_NE(widget->zoom(), 250);
    EXPECT_EQ(zoom->value(), widget->zoom());
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    // The box was switched on through its control above, so the right click turns it off and the
    // check box must follow.
    EXPECT_FALSE(widget->drawsBoundingBox());
    EXPECT_FALSE(box->isChecked());
    // A plain call to the viewer, without any user input, must update the control too.
    widget->setDrawGrid(false);
    EXPECT_FALSE(grid->isChecked());

    MExpression shown("(x+1)/2");
    widget->setObject(&shown);
    // Pending events are handled before the size label is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(child<QLabel>(viewer, "size")->text().startsWith(QStringLiteral("H:")))
        << child<QLabel>(viewer, "size")->text().toStdString();
    EXPECT_TRUE(saveSheet(viewer.grab().toImage(), QStringLiteral("printable-viewer.png")));
    // The expression is declared after the viewer and so destroyed before it; the viewer must let
    // go of it first.
    widget->setObject(nullptr);
}

TEST(PrintableViewer, CopyPutsBothFormatsOnTheClipboardAndSaveWritesSvg)
{
    MPrintableWidgetGroup viewer;
    MExpression shown("x^2 + 1");
    viewer.printableWidget()->setObject(&shown);
    child<QSpinBox>(viewer, "zoom")->setValue(200);
    QGuiApplication::clipboard()->clear();
    child<QToolButton>(viewer, "copyToClipboard")->click();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray bitmap = data->data(bitmapV5MimeType());
    // A BITMAPV5HEADER takes 124 bytes, so a longer block carries more than the header.
    ASSERT_GT(bitmap.size(), 124);
    const QImage png = QImage::fromData(data->data(pngMimeType()), "PNG");
    ASSERT_FALSE(png.isNull());
    // 100 % stands for 96 dpi, so 200 % is 192 dpi, and 192 / 0.0254 m gives 7559 dots per metre.
    EXPECT_EQ(png.dotsPerMeterX(), 7559) << "200 % is 192 dpi";
    // The expected block is built from the PNG just decoded, so the two clipboard formats are
    // checked against each other.
    EXPECT_EQ(bitmap, bitmapV5Block(png, 192)) << "the bitmap is the same picture over white";

    const QString path = QDir(testTempDir()).filePath(QStringLiteral("shown.svg"));
    // Answers the file dialog with the path above until the end of the test.
    ScopedSeam save(DialogSeams::saveFileName,
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>(
            [&](QWidget*, const QString&, const QString&, const QString&) { return path; }));
    child<QToolButton>(viewer, "saveSVG")->click();
    EXPECT_TRUE(fileBytes(path).contains("<svg"));
    viewer.printableWidget()->setObject(nullptr);
}

TEST(PrintableViewer, IconsFollowTheColourScheme)
{
    MPrintableWidgetGroup viewer;
    // Asks the button for its icon at each call, so the same lambda serves before and after a
    // change of scheme.
    auto picture = [&viewer](const char* name) {
        return child<QToolButton>(viewer, name)->icon().pixmap(QSize(22, 22)).toImage();
    };
    const QImage light[] = { picture("printButton"), picture("copyToClipboard"), picture("saveSVG") };
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    // Lets the change of scheme reach the buttons before their icons are taken.
    QCoreApplication::processEvents();
    const QImage dark[] = { picture("printButton"), picture("copyToClipboard"), picture("saveSVG") };
    EXPECT_TRUE(saveSheet(viewer.grab().toImage(), QStringLiteral("printable-viewer-dark.png")));
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(light[i].isNull()) << i;
        EXPECT_NE(light[i], dark[i]) << i;
        // Back in the light scheme the icons must equal the first ones pixel for pixel. The names
        // here follow the order of the two arrays.
        EXPECT_EQ(picture(i == 0 ? "printButton" : i == 1 ? "copyToClipboard" : "saveSVG"), light[i]) << i;
    }
}

TEST(PrintableViewer, PrintsTheCurrentViewOrTheTestPages)
{
    MPrintableWidgetGroup viewer;
    // Runs first, with no object set, so only the refusal is tested.
    EXPECT_TRUE(printEntry(viewer, 0, QStringLiteral("cancelled.pdf"), false).isEmpty()) << "nothing is printed";

    MExpression shown("(x+1)/2");
    viewer.printableWidget()->setObject(&shown);
    child<QCheckBox>(viewer, "boundingBox")->setChecked(true);
    child<QCheckBox>(viewer, "grid")->setChecked(true);
    const QString view = printEntry(viewer, 0, QStringLiteral("view.pdf"));
    ASSERT_FALSE(view.isEmpty());
    EXPECT_TRUE(pdfReadsCleanly(view));
    EXPECT_EQ(pdfPages(view), 1);
    savePdfPage(view, 1, QStringLiteral("viewer-current-view"));
    const QImage printedView(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("viewer-current-view.png")));
    // The outline has a colour of its own, so it can be told from the black formula in the printed
    // page.
    EXPECT_GT(outlinePixels(printedView), 0) << "the bounding box is printed";
    viewer.printableWidget()->setObject(nullptr);

    const QString all = printEntry(viewer, 26, QStringLiteral("all.pdf"));
    ASSERT_FALSE(all.isEmpty());
    EXPECT_TRUE(pdfReadsCleanly(all));
    EXPECT_EQ(pdfPages(all), 24);
    const QString text = pdfText(all);
    // Each title is searched from where the previous one was found, so titles out of order fail. A
    // title that is not found gives -1 and leaves the start where it was, so one gap does not
    // upset the pages after it.
    qsizetype from = 0;
    for (int page = PrintTestPages::kFirstPage; page <= PrintTestPages::kLastPage; ++page) {
        const QString title = PrintTestPages::title(page);
        const qsizetype at = text.indexOf(title, from);
        EXPECT_GE(at, from) << "page " << page << " in order: " << title.toStdString();
        if (at >= 0)
            from = at;
    }
    EXPECT_TRUE(text.contains(
        QStringLiteral("Qt %1 (Win32) - Basic MExpression Print Test").arg(QLatin1String(QT_VERSION_STR))));
    EXPECT_TRUE(text.contains(QStringLiteral("Times New Roman, 12pt, black, bold-italic")));
    EXPECT_TRUE(text.contains(QStringLiteral("Surround style: BRACE_RIGHT")));
    // These pages are only kept as pictures; nothing more is checked on them.
    for (int page : { 1, 2, 6, 19, 21, 22, 24 })
        savePdfPage(all, page, QStringLiteral("test-page-%1").arg(page));

    const QString one = printEntry(viewer, 4, QStringLiteral("numbers.pdf"));
    EXPECT_EQ(pdfPages(one), 1);
    EXPECT_TRUE(pdfText(one).contains(PrintTestPages::title(4)));
}

TEST(PrintableViewer, StyleStrategySamplerNamesOneStrategyAPageAndRestoresTheFont)
{
    MPrintableWidgetGroup viewer;
    const QString pdf = printEntry(viewer, 27, QStringLiteral("strategies.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pdfPages(pdf), 12);
    // In page order: page 1 must name the first entry, page 12 the last.
    const QStringList names = { "PreferDefault", "PreferBitmap", "PreferDevice", "PreferOutline", "ForceOutline",
        "NoAntialias", "NoSubpixelAntialias", "PreferAntialias", "NoFontMerging", "PreferNoShaping", "PreferMatch",
        "PreferQuality" };
    for (int page = 1; page <= 12; ++page) {
        // Extracts a single page, so a name printed on another page cannot satisfy the check.
        const QString text = runPoppler(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                QStringLiteral("-") });
        EXPECT_TRUE(text.contains(QStringLiteral("Font Style Strategy: ") + names[page - 1])) << page;
        EXPECT_FALSE(text.contains(QStringLiteral("| "))) << page;
        EXPECT_TRUE(text.contains(PrintTestPages::title(6))) << page;
    }
    EXPECT_EQ(defaultMathFont().styleStrategy(), QFont::PreferQuality);
}

TEST(PrintTestPages, ItemsMoveThePenByTheirHeightAndTextsBy700)
{
    QImage sheet(800, 600, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    MDrawContext context(&sheet);
    context.setTwipsMapping(0, 1.0);
    QPoint drawnAt;
    // The box is 2400 high with 600 below the baseline, which leaves an ascent of 1800. Instead of
    // drawing, the item records where it was asked to draw.
    DrawnPrintable tall(
        MLayoutBox(900, 2400, 600), [&drawnAt](MDrawContext&, const MIntPoint& p) { drawnAt = QPoint(p.x, p.y); });
    MIntPoint pen(0, -1000);
    PrintTestPages::drawTestItem(context, tall, pen);
    // Going down the page makes y smaller: the pen at -1000 less the ascent puts the baseline at
    // -2800. The item is set in to x 3500, while the pen itself stays at x 0.
    EXPECT_EQ(drawnAt, QPoint(3500, -1000 - 1800)) << "its top edge at the pen, its baseline an ascent below";
    EXPECT_EQ(pen.x, 0);
    // The gap between rows is 360, so the pen ends at -3760; the blank below takes it to -4460.
    EXPECT_EQ(pen.y, -1000 - 2400 - 360) << "the next row starts below the whole height";

    // A single blank is outlined and measured like any run, and moves the pen 700 down.
    PrintTestPages::drawTestText(context, defaultMathFont(), QStringLiteral(" "), pen);
    EXPECT_EQ(pen.y, -1000 - 2400 - 360 - 700);
    // Ends the painting before the image is read.
    context.end();
    EXPECT_GT(outlinePixels(sheet), 0);
    // 0 and 25 lie just outside the 24 pages and have no title.
    EXPECT_TRUE(PrintTestPages::title(0).isEmpty());
    EXPECT_TRUE(PrintTestPages::title(25).isEmpty());
}

// Sizes of the figure's two copies: each copy's bounds (y up).
struct DemoCopies
{
    MIntRect left;
    MIntRect right;
    MIntRect whole;
};

// Also checks that the figure has exactly two elements, as asking for a third gives null. The
// bounds are taken at the origin and kept as values, so they can be compared after a slider has
// changed the figure.
DemoCopies copiesOf(const MRotateScaleLabelDemo& demo)
{
    const MShape& figure = demo.figure();
    EXPECT_NE(figure.elementAt(1), nullptr);
    EXPECT_EQ(figure.elementAt(2), nullptr);
    return { figure.elementAt(0)->boundingRect(MIntPoint(0, 0)), figure.elementAt(1)->boundingRect(MIntPoint(0, 0)),
        figure.boundingRect(MIntPoint(0, 0)) };
}

// QAbstractSlider sends sliderMoved only while the slider is held down, so it is pressed before
// the move and released after it. A drag to the position it already has sends nothing.
void dragTo(QSlider* slider, int value)
{
    slider->setSliderDown(true);
    slider->setSliderPosition(value);
    slider->setSliderDown(false);
}

TEST(RotateScaleDemo, CopiesMatchUntransformedAndFollowTheDraggedSliders)
{
    MRotateScaleLabelDemo demo;
    EXPECT_EQ(demo.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(demo.scaleSlider()->value(), 100);
    EXPECT_EQ(demo.rotationSlider()->minimum(), -360);
    EXPECT_EQ(demo.widgetGroup()->printableWidget()->shownPrintable(), &demo.figure());
    EXPECT_TRUE(demo.widgetGroup()->printableWidget()->isUserDragEnabled());
    std::unique_ptr<QObject> made(MRotateScaleLabelDemo::staticMetaObject.newInstance());
    EXPECT_NE(qobject_cast<MRotateScaleLabelDemo*>(made.get()), nullptr) << "its meta-object builds it";
    made.reset();

    // Measured before any slider moves; the later sizes are compared with this one.
    DemoCopies start = copiesOf(demo);
    // Identical copies, to the twip that rounding the bounds may take.
    EXPECT_NEAR(start.left.right - start.left.left, start.right.right - start.right.left, 1);
    EXPECT_NEAR(start.left.top - start.left.bottom, start.right.top - start.right.bottom, 1);
    EXPECT_NEAR(start.right.left - start.left.right, 180, 1) << "the gap between the copies";
    EXPECT_EQ(start.whole.left, 0) << "top-left on the origin, where the viewer expects it";
    EXPECT_NEAR(start.whole.top, 0, 1);

    demo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&demo));
    EXPECT_TRUE(saveSheet(demo.grab().toImage(), QStringLiteral("rotate-scale-demo.png")));

    // Dragging the scale to 200 % about doubles both copies.
    dragTo(demo.scaleSlider(), 200);
    DemoCopies doubled = copiesOf(demo);
    const int width0 = start.right.right - start.right.left;
    // The labels do not grow with the shape, so the width only comes near the double: a copy 1000
    // wide may end between 1750 and 2250.
    EXPECT_NEAR(doubled.right.right - doubled.right.left, 2 * width0, width0 / 4);
    EXPECT_EQ(doubled.whole.left, 0);

    // A quarter turn swaps width and height of the shape, labels aside.
    dragTo(demo.rotationSlider(), 90);
    const DemoCopies turned = copiesOf(demo);
    // Asks only that the height changed, because the labels keep the swap from being exact.
    EXPECT_NE(turned.right.top - turned.right.bottom, doubled.right.top - doubled.right.bottom);
    EXPECT_TRUE(saveSheet(demo.grab().toImage(), QStringLiteral("rotate-scale-demo-turned.png")));

    // The keyboard changes the value without a slider move: the figure keeps its state.
    demo.scaleSlider()->setValue(50);
    // The slider now stands at 50, yet the figure is still the one drawn at 200 % and 90 degrees,
    // so the widths must match exactly.
    const DemoCopies kept = copiesOf(demo);
    EXPECT_EQ(kept.right.right - kept.right.left, turned.right.right - turned.right.left);

    // At the smallest scale the copies shrink to a hundredth; the labels keep their size.
    dragTo(demo.rotationSlider(), 0);
    dragTo(demo.scaleSlider(), 1);
    const DemoCopies tiny = copiesOf(demo);
    // Only a smaller width is asked for, as the labels make up most of what is left.
    EXPECT_LT(tiny.whole.right - tiny.whole.left, start.whole.right - start.whole.left);
}

} // namespace PrintableViewerTest
