/*
 * Takes multipart requests apart for the posting tests, saves pictures of widgets in light and
 * dark colours, and fills documents with generated question sets. The picture helpers build on
 * each other: a message is put into a temporary box, which is then captured under both palettes.
 * The document helpers do too, as a whole assignment is a series of single topic sets drawn after
 * one seeding of the random numbers.
 */
#include "tests/services/classroom/PostingTestSupport.h"

#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MStandardGenerator.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <memory>

namespace postingtest {

// Returns the parts in body order, or an empty list when the content type names no boundary. A
// last part without a following delimiter is left out.
QList<FormPart> formParts(const QByteArray& contentType, const QByteArray& body)
{
    QList<FormPart> parts;
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = contentType.mid(at + 9);
    // A quoted boundary is cut at its closing quote: "abc" has that quote at index 4, so three
    // characters are taken from index 1.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after the delimiter mark the end of the body.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the part's body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            break;
        const QByteArray whole = body.mid(pos, next - pos);
        const qsizetype headEnd = whole.indexOf("\r\n\r\n");
        FormPart part;
        // Splitting at the line feed leaves a carriage return that trimmed() removes. Names are
        // lowercased, so tests must look them up in lower case.
        for (const QByteArray& line : whole.left(headEnd).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        part.body = whole.mid(headEnd + 4);
        parts.append(part);
        // Skips only the line break, leaving pos on the delimiter as the top of the loop expects.
        pos = next + 2;
    }
    return parts;
}

void saveLightAndDarkShots(QWidget& widget, const QString& name)
{
    const QString folder = QStringLiteral("/work/shots/posting/");
    widget.grab().save(folder + name + QStringLiteral("-light.png"));
    // The palette belongs to the whole application, so it is put back at the end to keep later
    // widgets and pictures light.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::ButtonText, Qt::white);
    QApplication::setPalette(dark);
    // Lets the palette change reach the widget before it is captured.
    QCoreApplication::processEvents();
    widget.grab().save(folder + name + QStringLiteral("-dark.png"));
    QApplication::setPalette(saved);
    QCoreApplication::processEvents();
}

void saveMessageShots(int icon, const QString& title, const QString& text, const QString& name)
{
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok);
    // show() does not block as exec() would, so the box can be captured without anyone answering
    // it.
    box.show();
    saveLightAndDarkShots(box, name);
    box.hide();
}

// Returns null and leaves the document alone if the class is unknown or is not a standard
// generator. Otherwise the set is added to the document's list, and the returned pointer is only
// for access.
MGenerator* appendTopicSet(MDocument& doc, const char* className, int count)
{
    const CRuntimeClass* topic = findRuntimeClass(CString(className));
    if (!topic)
        return nullptr;
    std::unique_ptr<MStandardGenerator> set(dynamic_cast<MStandardGenerator*>(topic->CreateObject()));
    if (!set)
        return nullptr;
    // Multiple choice, so that the choices come along.
    set->setAnswerType(1);
    set->setMultipleChoice(true);
    // Rejected questions are retried up to 20 times the count, so 3 questions get at most 60
    // attempts and the set may end up smaller than asked. An accepted question belongs to the set;
    // a rejected one must be deleted here.
    for (int attempt = 0, made = 0; made < count && attempt < 20 * count; ++attempt) {
        MExpQuestion* q = set->makeQuestion();
        if (!q)
            break;
        if (set->acceptQuestion(q))
            ++made;
        else
            delete q;
    }
    set->setAnswerFormat(MQuestion::MultipleChoice);
    MGenerator* added = set.release();
    doc.questionSets.AddTail(added);
    doc.renumber();
    return added;
}

// The count is per topic, so 2 gives up to 24 questions over the twelve topics.
void fillRealisticAssignment(MDocument& doc, int count, int seed)
{
    // Text only, a coordinate plane, number lines, area and tape diagrams, column
    // arithmetic, a chart, nets on a grid.
    static const char* const topics[] = { "MCombiningLikeTermsGenerator", "MCoordinatePlaneShapesGenerator",
        "MDecimalMultAreaDiagramsGenerator", "MDecimalAdditionDiagramsGenerator", "MExponentsMSGenerator",
        "MAbsoluteValueGenerator", "MEquationsTapeDiagramsGenerator", "MInequalitiesNumberLineGenerator",
        "MDecimalMultiplicationGenerator", "MInterpretingDotPlotsGenerator", "MNetsGridGenerator",
        "MRatiosGenerator" };
    // Seeded once for the whole series, so changing the order of the topics also changes the
    // questions drawn for the later ones.
    zvSrand(seed);
    for (const char* name : topics)
        appendTopicSet(doc, name, count);
}

} // namespace postingtest
