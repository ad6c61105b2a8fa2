#include "core/model/CArchive.h"
#include "core/model/CObject.h"
#include "core/model/MException.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/solids/MNetsPolyhedraGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QMetaMethod>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace nets_polyhedra_test {

using namespace zvtest;
using Generator = MNetsPolyhedraGenerator;
using Fields = NetsPolyhedraFields;

namespace {

class NetsPolyhedra : public TopicTest
{
};

// ---- the test's own facts about the eight solids

struct SolidRow
{
    int kind;
    const char* name;
    bool prism;
    int baseSides;
};

const SolidRow kSolids[] = {
    { 1, "triangular prism", true, 3 },
    { 3, "rectangular prism", true, 4 },
    { 5, "pentagonal prism", true, 5 },
    { 6, "hexagonal prism", true, 6 },
    { 7, "triangular pyramid", false, 3 },
    { 9, "rectangular pyramid", false, 4 },
    { 10, "pentagonal pyramid", false, 5 },
    { 11, "hexagonal pyramid", false, 6 },
};

const SolidRow* rowOfKind(int kind)
{
    for (const SolidRow& row : kSolids) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

int kindNamed(const QString& name)
{
    for (const SolidRow& row : kSolids) {
        if (name == QLatin1String(row.name))
            return row.kind;
    }
    return 0;
}

// The faces that fold into the solid, by number of sides: a prism has two bases and one
// rectangle per base side, a pyramid one base and one triangle per base side.
QMap<int, int> facesOf(const SolidRow& row)
{
    QMap<int, int> faces;
    faces[row.baseSides] += row.prism ? 2 : 1;
    faces[row.prism ? 4 : 3] += row.baseSides;
    return faces;
}

bool offered(const Fields& f, int kind)
{
    switch (kind) {
    case 1:
        return f.triangularPrism;
    case 3:
        return f.rectangularPrism;
    case 5:
        return f.pentagonalPrism;
    case 6:
        return f.hexagonalPrism;
    case 7:
        return f.triangularPyramid;
    case 9:
        return f.rectangularPyramid;
    case 10:
        return f.pentagonalPyramid;
    case 11:
        return f.hexagonalPyramid;
    default:
        return false;
    }
}

// ---- reading the figures

// The drawn edges of a net as a plane graph: polygons give their sides, free segments
// themselves; an edge two faces share is drawn twice and counts once.
struct NetGraph
{
    QList<MPoint> vertices;
    QSet<std::pair<int, int>> edges;
    QList<const MPolygon*> polygons;

    int vertexAt(const MPoint& p)
    {
        for (int i = 0; i < vertices.size(); ++i) {
            if (std::hypot(vertices.at(i).x - p.x, vertices.at(i).y - p.y) < 2)
                return i;
        }
        vertices << p;
        return int(vertices.size()) - 1;
    }
    void addEdge(const MPoint& a, const MPoint& b)
    {
        const int i = vertexAt(a);
        const int j = vertexAt(b);
        if (i != j)
            edges.insert({ std::min(i, j), std::max(i, j) });
    }
    void collect(const MShape& figure)
    {
        for (int k = 0; const MGeometryElement* e = figure.elementAt(k); ++k) {
            if (const auto* p = dynamic_cast<const MPolygon*>(e)) {
                polygons << p;
                for (int i = 1; i <= p->count; ++i)
                    addEdge(p->vertex(i), p->vertex(i % p->count + 1));
            } else if (const auto* line = dynamic_cast<const MLineSegment*>(e)) {
                addEdge(line->startPoint(), line->endPoint());
            } else if (const auto* simple = dynamic_cast<const MSimpleLineSegment*>(e)) {
                addEdge(simple->startPoint, simple->endPoint);
            }
            if (const MShape* sub = e->asShape())
                collect(*sub);
        }
    }
    // Euler's formula for a connected plane graph, the outer face left out.
    int faceCount() const { return int(edges.size() - vertices.size()) + 1; }
};

struct ReadFigure
{
    int kind = 0; // 0 when the figure is neither a known solid nor a known net
    bool net = false;
    QString faces; // what was read, for the failure text
    QList<double> sideLengths;
    QList<const MPolygon*> polygons;
};

// A solid drawing starts with its base face ("Base") and, for a prism, has a "Top" face;
// anything else is read as a net, whose faces, counted by their sides, must fold into
// exactly one of the eight solids.
ReadFigure readFigure(const MShape& figure)
{
    ReadFigure r;
    const auto* base = dynamic_cast<const MPolygon*>(figure.elementAt(0));
    if (base && base->name.ToQString() == QLatin1String("Base")) {
        bool top = false;
        for (int i = 1; const MGeometryElement* e = figure.elementAt(i); ++i)
            top = top || e->name.ToQString() == QLatin1String("Top");
        for (const SolidRow& row : kSolids) {
            if (row.prism == top && row.baseSides == base->count)
                r.kind = row.kind;
        }
        r.faces = QStringLiteral("solid, %1-gon base, %2").arg(base->count).arg(top ? "top" : "apex");
        return r;
    }
    r.net = true;
    NetGraph graph;
    graph.collect(figure);
    r.polygons = graph.polygons;
    QMap<int, int> faces;
    // Faces drawn by edges alone, not as polygons, are a pyramid's triangles.
    const int drawnByEdges = graph.faceCount() - int(graph.polygons.size());
    if (drawnByEdges > 0)
        faces[3] += drawnByEdges;
    for (const MPolygon* p : r.polygons) {
        ++faces[p->count];
        for (int i = 1; i <= p->count; ++i) {
            if (const MLineSegment* s = p->side(i))
                r.sideLengths << s->length();
        }
    }
    for (auto it = faces.cbegin(); it != faces.cend(); ++it)
        r.faces += QStringLiteral("%1 of %2 sides; ").arg(it.value()).arg(it.key());
    if (drawnByEdges < 0)
        r.faces += QStringLiteral("%1 faces for %2 polygons").arg(graph.faceCount()).arg(graph.polygons.size());
    for (const SolidRow& row : kSolids) {
        if (facesOf(row) == faces)
            r.kind = row.kind;
    }
    return r;
}

const MShape* onlyFigure(MMathList& list)
{
    if (list.lineCount() != 1)
        return nullptr;
    const QList<MShape*> figures = lineFigures(*list.line(0));
    return figures.size() == 1 ? figures.at(0) : nullptr;
}

// A figure's stored record: what a page draws of it.
QByteArray storedBytes(const MShape& figure)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    const_cast<MShape&>(figure).Serialize(ar);
    ar.Close();
    return bytes;
}

QString plainText(const MMathList& list)
{
    const MMathObject* item = list.itemAt(0);
    if (list.count() != 1 || !item || !item->text())
        return {};
    return item->text()->ToQString();
}

// The kind a choice or question shows: a name, or a figure read as above.
int kindShown(MMathList list, bool text, QString& read)
{
    if (text) {
        read = plainText(list);
        return kindNamed(read);
    }
    const MShape* figure = onlyFigure(list);
    if (!figure) {
        read = QStringLiteral("no single figure");
        return 0;
    }
    const ReadFigure r = readFigure(*figure);
    read = r.faces;
    return r.kind;
}

// Whether the figure holds anything in red (the base marks).
bool hasRedMarks(const MShape& figure)
{
    MShape copy(figure);
    MShape red;
    copy.moveElementsOfColor(255, &red);
    return red.elementAt(0) != nullptr;
}

bool near(double x, double y)
{
    return std::abs(x - y) <= 0.01 * std::max(std::abs(x), std::abs(y));
}

// The drawn measures keep to their ranges, from the signature's whole numbers.
QString checkMeasures(int kind, int length, int a, int b, int c)
{
    const auto fits = [](int x, int y) {
        // x / y in [5/13, 2.6] and not strictly inside (5/6, 1.2), in whole numbers.
        return 13 * x >= 5 * y && 5 * x <= 13 * y && !(6 * x > 5 * y && 5 * x < 6 * y);
    };
    switch (kind) {
    case 1:
        if (a == b && b == c) {
            if (a < 3 || a > 20 || length < 5 || length > std::max(5, 3 * a / 2))
                return QStringLiteral("equilateral %1 with length %2").arg(a).arg(length);
            return {};
        }
        // A right triangle whose legs differ (ratio at most 0.8) and whose smaller acute
        // angle is at least 25 degrees.
        if (a * a + b * b != c * c || c > 25 || 5 * std::min(a, b) > 4 * std::max(a, b)
            || std::atan2(std::min(a, b), std::max(a, b)) < 25 * M_PI / 180 || length < 5 || length > 3 * c / 2)
            return QStringLiteral("right triangle %1, %2, %3 with length %4").arg(a).arg(b).arg(c).arg(length);
        return {};
    case 3:
    case 9:
        if (std::min({ a, b, length }) < 5 || std::max({ a, b, length }) > 20 || c != 0 || !fits(a, b)
            || !fits(a, length) || !fits(b, length))
            return QStringLiteral("edges %1, %2, %3").arg(a).arg(b).arg(length);
        return {};
    case 5:
    case 6:
        if (a < 3 || a > 15 || length < 5 || length > 20 || b != 0 || c != 0)
            return QStringLiteral("side %1, length %2").arg(a).arg(length);
        return {};
    case 7:
        if (a != b || b != c || a < 5 || a > 20 || 5 * length < 4 * a || 2 * length > 3 * a)
            return QStringLiteral("side %1, height %2").arg(a).arg(length);
        return {};
    case 10:
    case 11:
        if (a < 3 || a > 15 || length < a || length > 20 || b != 0 || c != 0)
            return QStringLiteral("side %1, height %2").arg(a).arg(length);
        return {};
    default:
        return QStringLiteral("kind %1").arg(kind);
    }
}

// The net's proportions follow the measures: a prism's faces have exactly the measures as
// side lengths; a pyramid's base is the drawn rectangle or a regular polygon.
QString checkNetProportions(const ReadFigure& net, int kind, int length, int a, int b, int c)
{
    if (net.sideLengths.isEmpty())
        return QStringLiteral("a net without sides");
    const auto [lo, hi] = std::minmax_element(net.sideLengths.cbegin(), net.sideLengths.cend());
    std::vector<int> measures;
    for (int m : { length, a, b, c }) {
        if (m > 0)
            measures.push_back(m);
    }
    const double expected = double(*std::max_element(measures.begin(), measures.end()))
        / *std::min_element(measures.begin(), measures.end());
    const SolidRow& row = *rowOfKind(kind);
    if (row.prism) {
        if (!near(*hi / *lo, expected))
            return QStringLiteral("net sides from %1 to %2, measures in ratio %3").arg(*lo).arg(*hi).arg(expected);
        return {};
    }
    if (row.baseSides == 3)
        return {};
    for (const MPolygon* p : net.polygons) {
        if (p->count != row.baseSides)
            continue;
        double shortest = 1e300, longest = 0;
        for (int i = 1; i <= p->count; ++i) {
            shortest = std::min(shortest, p->side(i)->length());
            longest = std::max(longest, p->side(i)->length());
        }
        const double baseRatio = row.baseSides == 4 ? double(std::max(a, b)) / std::min(a, b) : 1.0;
        if (!near(longest / shortest, baseRatio))
            return QStringLiteral("base sides in ratio %1, expected %2").arg(longest / shortest).arg(baseRatio);
        return {};
    }
    return QStringLiteral("no base face in the net");
}

struct ComplexityTexts
{
    const char* directions;
    const char* description;
};
const ComplexityTexts kTexts[3] = {
    { "For each problem, identify the polyhedron that can be assembled from the given net.",
        "Identifying Polyhedra Given Nets" },
    { "For each problem, sketch the polyhedron that can be assembled from the given net.",
        "Sketching a Polyhedron Given a Net" },
    { "For each problem, sketch a possible net of the given polyhedron.", "Sketching a Net Given a Polyhedron" },
};

// Everything one question must satisfy, worked from its own figures and signature.
QString checkQuestion(Generator& set, const Fields& f, MExpQuestion& q, QSet<int>* kindsSeen = nullptr)
{
    const MQuestion::Signature& s = q.signature();
    if (s[0] != Generator::kKindCode || s[6] != 0)
        return QStringLiteral("signature kind code or last int");
    const int kind = s[5];
    const SolidRow* row = rowOfKind(kind);
    if (!row || !offered(f, kind))
        return QStringLiteral("kind %1 is not offered").arg(kind);
    if (kindsSeen)
        kindsSeen->insert(kind);
    // The signature names the measures in lowest terms, as the figures show only their
    // proportion: some whole multiple of them is a draw the topic may make.
    int length = 0, a = 0, b = 0, c = 0;
    for (int k = 1; k <= 25 && length == 0; ++k) {
        if (checkMeasures(kind, k * s[1], k * s[2], k * s[3], k * s[4]).isEmpty()) {
            length = k * s[1];
            a = k * s[2];
            b = k * s[3];
            c = k * s[4];
        }
    }
    if (length == 0)
        return QStringLiteral("no multiple of %1, %2, %3, %4 is a drawn measure").arg(s[1]).arg(s[2]).arg(s[3]).arg(s[4]);

    // The question shows the net (or the solid), and reads as the solid of the signature.
    MMathList shown = q.getQuestion();
    const MShape* figure = onlyFigure(shown);
    if (!figure)
        return QStringLiteral("the question holds no single figure");
    const ReadFigure question = readFigure(*figure);
    if (question.net != (f.complexity != 2) || question.kind != kind)
        return QStringLiteral("question figure reads as kind %1 (%2)").arg(question.kind).arg(question.faces);
    if (question.net) {
        if (QString failure = checkNetProportions(question, kind, length, a, b, c); !failure.isEmpty())
            return failure;
    } else {
        const bool marked = kind == 1 || kind == 3 || kind == 7 || kind == 9;
        if (hasRedMarks(*figure) != marked)
            return QStringLiteral("red base marks %1").arg(marked ? "missing" : "on a regular base");
    }

    // The answer names or draws that solid; the wrong choices are four other polyhedra.
    const bool text = f.complexity == 0;
    QString read;
    MMathList answerList = q.choice(q.answerIndex());
    const int answerKind = kindShown(answerList, text, read);
    if (answerKind != kind)
        return QStringLiteral("answer reads \"%1\"").arg(read);
    if (text && read != QLatin1String(row->name))
        return QStringLiteral("answer \"%1\"").arg(read);
    if (f.complexity == 1 && hasRedMarks(*onlyFigure(answerList)))
        return QStringLiteral("the answer solid carries marks");
    if (QString failure = choicesDistinct(q, MExpQuestion::kChoicePlaces); !failure.isEmpty())
        return failure;
    QSet<int> kinds { kind };
    for (int i = 0; i < MExpQuestion::kChoicePlaces; ++i) {
        if (i == q.answerIndex())
            continue;
        const int wrong = kindShown(q.choice(i), text, read);
        if (!rowOfKind(wrong) || kinds.contains(wrong))
            return QStringLiteral("wrong choice %1 reads \"%2\" (kind %3)").arg(i).arg(read).arg(wrong);
        kinds.insert(wrong);
    }
    if (q.choicesShown() != std::min(5, int(theGlobalObject.preferences.NumChoices.load())))
        return QStringLiteral("%1 choices shown").arg(q.choicesShown());

    const int space = set.answerType() != 0 ? 400 : 1300;
    if (q.spaceAfter() != space || set.spaceAfter() != space)
        return QStringLiteral("space after %1").arg(q.spaceAfter());
    if (set.directions().ToQString() != QLatin1String(kTexts[f.complexity].directions)
        || set.getDescription().ToQString() != QLatin1String(kTexts[f.complexity].description))
        return QStringLiteral("directions \"%1\"").arg(set.directions().ToQString());
    return {};
}

Fields allSolids(int complexity, bool creative)
{
    Fields f = kNetsPolyhedraTable.defaults();
    f.pentagonalPrism = f.hexagonalPrism = f.pentagonalPyramid = f.hexagonalPyramid = 1;
    f.complexity = complexity;
    f.creativeNets = creative ? 1 : 0;
    return f;
}

// ---- registration

TEST_F(NetsPolyhedra, RegisteredByNameWithItsDialog)
{
    const CRuntimeClass* record = findRuntimeClass(CString("MNetsPolyhedraGenerator"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
    EXPECT_EQ(record->schema(), 1);

    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<Generator*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_NE(dynamic_cast<MDeferredChoicesGenerator*>(set), nullptr);

    auto* dialog = dynamic_cast<MNetsPolyhedraOptions*>(set->optionsDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->generator, set);
    EXPECT_NE(dialog->qt_metacast("MQueryOptions"), nullptr);
    EXPECT_EQ(dialog->qt_metacast("MStandardQueryOptions"), nullptr);
    EXPECT_EQ(dialog->qt_metacast("MNetsPolyhedraOptions"), static_cast<void*>(dialog));

    const QMetaObject* meta = dialog->metaObject();
    EXPECT_STREQ(meta->className(), "MNetsPolyhedraOptions");
    QStringList declared;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        declared << QString::fromLatin1(meta->method(i).name());
    EXPECT_EQ(declared, (QStringList { "optionsChanged", "setEasyOptions", "setMediumOptions", "setHardOptions" }));
}

// ---- dialog

const char* const kBoxes[]
    = { "IDC_TRIANGULARPRISM", "IDC_RECTANGULARPRISM", "IDC_PENTAGONALPRISM", "IDC_HEXAGONALPRISM",
          "IDC_TRIANGULARPYRAMID", "IDC_RECTANGULARPYRAMID", "IDC_PENTAGONALPYRAMID", "IDC_HEXAGONALPYRAMID" };
const char* const kRadios[]
    = { "radionButtonGivenNetNameSolid", "radionButtonGivenNetSketchSolid", "radionButtonGivenSolidSketchNet" };

std::vector<bool> boxesChecked(QWidget* d)
{
    std::vector<bool> checked;
    for (const char* box : kBoxes)
        checked.push_back(widget<QCheckBox>(d, box)->isChecked());
    return checked;
}

TEST_F(NetsPolyhedra, DialogTextsDefaultsOneSolidCreativeNetsAndPresets)
{
    Generator set;
    auto* d = static_cast<MNetsPolyhedraOptions*>(set.optionsDialog());
    ASSERT_NE(d, nullptr);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Nets of Polyhedra"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Options")->title(), QStringLiteral("Options"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_2")->title(), QStringLiteral("Prisms"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Pyramids"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Complexity")->title(), QStringLiteral("Complexity"));
    EXPECT_EQ(widget<QCheckBox>(d, "IDC_FANCYNETS")->text(), QStringLiteral("Include creative nets"));
    EXPECT_EQ(widget<QCheckBox>(d, "IDC_HEXAGONALPYRAMID")->text(), QStringLiteral("Hexagonal"));
    EXPECT_EQ(widget<QRadioButton>(d, kRadios[0])->text(), QStringLiteral("Given a net, name the polyhedron formed"));
    EXPECT_EQ(widget<QRadioButton>(d, kRadios[1])->text(), QStringLiteral("Given a net, sketch the polyhedron"));
    EXPECT_EQ(widget<QRadioButton>(d, kRadios[2])->text(), QStringLiteral("Given a polyhedron, sketch a net "));

    // Defaults: the triangular and rectangular solids, free response, naming, plain nets.
    EXPECT_EQ(boxesChecked(d), (std::vector<bool> { true, true, false, false, true, true, false, false }));
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, kRadios[0])->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "IDC_FANCYNETS")->isChecked());

    // Clearing the last checked solid checks the triangular prism again at once.
    for (const char* box : { "IDC_TRIANGULARPRISM", "IDC_RECTANGULARPRISM", "IDC_TRIANGULARPYRAMID" })
        clickIndicator(widget<QCheckBox>(d, box));
    EXPECT_EQ(d->fields.rectangularPyramid, 1);
    EXPECT_EQ(d->fields.triangularPrism, 0);
    clickIndicator(widget<QCheckBox>(d, "IDC_RECTANGULARPYRAMID"));
    EXPECT_EQ(d->fields.triangularPrism, 1);
    EXPECT_EQ(boxesChecked(d), (std::vector<bool> { true, false, false, false, false, false, false, false }));

    // Sketching a net clears and disables creative nets; the other complexities enable it
    // again, still unchecked.
    auto* creative = widget<QCheckBox>(d, "IDC_FANCYNETS");
    clickIndicator(creative);
    EXPECT_EQ(d->fields.creativeNets, 1);
    clickIndicator(widget<QRadioButton>(d, kRadios[2]));
    EXPECT_EQ(d->fields.complexity, 2);
    EXPECT_EQ(d->fields.creativeNets, 0);
    EXPECT_FALSE(creative->isChecked());
    EXPECT_FALSE(creative->isEnabled());
    clickIndicator(widget<QRadioButton>(d, kRadios[1]));
    EXPECT_EQ(d->fields.complexity, 1);
    EXPECT_TRUE(creative->isEnabled());
    EXPECT_FALSE(creative->isChecked());

    // The presets set the solids and the complexity, never the answer format or the number
    // of questions; Hard leaves creative nets off and disabled.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    auto* quantity = widget<QLineEdit>(d, "quantity");
    quantity->setText(QStringLiteral("17"));
    for (const auto& [button, complexity] : { std::pair { "easy", 0 }, { "hard", 2 }, { "medium", 1 } }) {
        clickIndicator(widget<QCheckBox>(d, "IDC_HEXAGONALPRISM"));
        if (creative->isEnabled() && !creative->isChecked())
            clickIndicator(creative);
        QTest::mouseClick(widget<QPushButton>(d, button), Qt::LeftButton);
        EXPECT_EQ(d->fields.complexity, complexity) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, kRadios[complexity])->isChecked()) << button;
        EXPECT_EQ(boxesChecked(d), (std::vector<bool> { true, true, false, false, true, true, false, false }))
            << button;
        EXPECT_FALSE(creative->isChecked()) << button;
        EXPECT_EQ(creative->isEnabled(), complexity != 2) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << button;
        EXPECT_EQ(quantity->text(), QStringLiteral("17")) << button;
    }

    // The samples follow the dialog: sketching the solid, so a drawn solid answers.
    ASSERT_TRUE(waitForSamplesOf(d));
    int samples = 0;
    for (int slot = 0; slot < d->sampleCount(); ++slot) {
        if (MExpQuestion* sample = d->sample(slot)) {
            ++samples;
            QString read;
            EXPECT_NE(kindShown(sample->choice(sample->answerIndex()), false, read), 0) << read.toStdString();
        }
    }
    EXPECT_GT(samples, 0);
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("nets-polyhedra-dialog.png")));

    // The fields go to the set and back.
    clickIndicator(widget<QCheckBox>(d, "IDC_PENTAGONALPYRAMID"));
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.pentagonalPyramid, 1);
    EXPECT_TRUE(set.isMultipleChoice());

    set.fields = Fields {};
    set.fields.hexagonalPyramid = 1;
    set.fields.creativeNets = 1;
    set.setMultipleChoice(false);
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_EQ(boxesChecked(d), (std::vector<bool> { false, false, false, false, false, false, false, true }));
    EXPECT_TRUE(widget<QRadioButton>(d, kRadios[0])->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(creative->isChecked());

    // A change of answer format reaches the dialog; other codes change nothing.
    set.setAnswerFormat(MQuestion::MultipleChoice);
    EXPECT_EQ(d->answerType, 1);
    set.setAnswerFormat(7);
    EXPECT_TRUE(set.isMultipleChoice());
    set.setAnswerFormat(MQuestion::FreeResponse);
    EXPECT_EQ(d->answerType, 0);
    EXPECT_TRUE(waitForSamplesOf(d));
}

// ---- stored record

TEST_F(NetsPolyhedra, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = allSolids(1, true);
    set.fields.rectangularPrism = 0;
    const auto tailOf = [](qint32 schema, qint32 questionType, std::vector<qint32> ints) {
        Bytes b;
        b.i32(schema).i32(questionType);
        for (qint32 v : ints)
            b.i32(v);
        return QByteArray(b);
    };
    const QByteArray tail = tailOf(1, 1, { 1, 0, 1, 1, 1, 1, 1, 1, 1, 1 });
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        std::vector<qint32> stored;
        std::vector<qint32> expected;
    };
    const Clamped cases[] = {
        // Out of range.
        { { 5, -1, 1, 0, 0, 0, 0, 0, 3, -4 }, { 1, 0, 1, 0, 0, 0, 0, 0, 1, 0 } },
        // No solid, and creative nets with a net to sketch.
        { { 0, 0, 0, 0, 0, 0, 0, 0, 1, 2 }, { 1, 0, 0, 0, 0, 0, 0, 0, 0, 2 } },
        { { 0, 0, 0, 0, 0, 0, 0, 0, 1, 9 }, { 1, 0, 0, 0, 0, 0, 0, 0, 0, 2 } },
    };
    for (const Clamped& c : cases) {
        Generator loaded;
        ASSERT_NE(loaded.optionsDialog(), nullptr);
        loadSet(loaded, withTail(record, tail.size(), tailOf(1, 0, c.stored)));
        const Fields& f = loaded.fields;
        const std::vector<qint32> got { f.triangularPrism, f.rectangularPrism, f.pentagonalPrism, f.hexagonalPrism,
            f.triangularPyramid, f.rectangularPyramid, f.pentagonalPyramid, f.hexagonalPyramid, f.creativeNets,
            f.complexity };
        EXPECT_EQ(got, c.expected);
        EXPECT_FALSE(loaded.isMultipleChoice());
        // Loading pushes the settings into the dialog.
        auto* d = static_cast<MNetsPolyhedraOptions*>(loaded.optionsDialog());
        EXPECT_EQ(d->fields.complexity, c.expected[9]);
        EXPECT_EQ(d->fields.triangularPrism, c.expected[0]);
        EXPECT_EQ(d->answerType, 0);
    }
    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

// ---- correctness

TEST_F(NetsPolyhedra, SweepEveryFigureAnswerAndChoiceReadBackFromTheFigures)
{
    QList<Fields> combos = sampleSettings(kNetsPolyhedraTable, 24, 777);
    for (int c = 0; c < 3; ++c)
        combos << allSolids(c, c != 2);
    Generator set;
    QSet<int> kinds;
    sweepQuestions<Generator, Fields>(
        set, combos, 7770, [&](const Fields& f, MExpQuestion& q) { return checkQuestion(set, f, q, &kinds); });
    EXPECT_EQ(kinds, (QSet<int> { 1, 3, 5, 6, 7, 9, 10, 11 })) << "every solid is drawn";
}

// Only a damaged field can offer no solid: the triangular prism stands in, and the wrong
// choices still come from the seven others.
TEST_F(NetsPolyhedra, WithNoSolidOfferedTheTriangularPrismStandsIn)
{
    Generator set;
    zvSrand(7771);
    for (int complexity : { 0, 2 }) {
        set.fields = Fields {};
        set.fields.complexity = complexity;
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->signature()[5], 1);
        Fields asChecked = set.fields;
        asChecked.triangularPrism = 1;
        const QString failure = checkQuestion(set, asChecked, *q);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

// A set of thirty of each complexity holds no two questions with one signature, and every
// question the set keeps passes the checks.
TEST_F(NetsPolyhedra, AFilledSetHasDistinctSignatures)
{
    zvSrand(7772);
    for (int complexity : { 0, 1, 2 }) {
        Generator set;
        set.fields = kNetsPolyhedraTable.defaults();
        set.fields.complexity = complexity;
        for (int attempt = 0; attempt < 300 && set.questionCount() < 30; ++attempt) {
            MExpQuestion* q = set.makeQuestion();
            ASSERT_NE(q, nullptr);
            if (!set.acceptQuestion(q))
                delete q;
        }
        ASSERT_EQ(set.questionCount(), 30) << complexity;
        QSet<QList<qint32>> signatures;
        for (int i = 0; i < set.questionCount(); ++i) {
            const MQuestion::Signature& s = set.questionAt(i)->signature();
            signatures.insert(QList<qint32>(s.begin(), s.end()));
            const QString failure = checkQuestion(set, set.fields, *set.questionAt(i));
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        }
        EXPECT_EQ(signatures.size(), 30) << complexity;
    }
}

// The figures carry no measures, so solids in one proportion (sides 6 and height 8, sides 9
// and height 12) show one net: they are one question, and their signatures must say so, as
// the sketched answers differ only by the view and would let a set keep both.
TEST_F(NetsPolyhedra, OneShownNetIsOneSignature)
{
    zvSrand(1041);
    Generator set;
    set.fields = allSolids(1, false);
    QMap<QByteArray, QList<qint32>> signatureOfShown;
    int again = 0;
    for (int n = 0; n < 300; ++n) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        MMathList shown = q->getQuestion();
        const MShape* net = onlyFigure(shown);
        ASSERT_NE(net, nullptr);
        const QByteArray netBytes = storedBytes(*net);
        const MQuestion::Signature& s = q->signature();
        const QList<qint32> signature(s.begin(), s.end());
        const auto it = signatureOfShown.constFind(netBytes);
        if (it == signatureOfShown.cend()) {
            signatureOfShown.insert(netBytes, signature);
            continue;
        }
        ++again;
        EXPECT_EQ(*it, signature) << "question " << n << ": one net, two signatures";
    }
    // The draw meets the same net again often enough for the check to say something.
    EXPECT_GT(again, 10);
}

TEST_F(NetsPolyhedra, AnAnsweredSheetOfEveryComplexity)
{
    zvSrand(7773);
    Generator set;
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    QList<MExpQuestion*> shown;
    for (int complexity : { 0, 1, 2 }) {
        set.fields = allSolids(complexity, complexity != 2);
        for (int mc : { 0, 1 }) {
            set.setAnswerType(mc);
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            shown << q.get();
            owned.push_back(std::move(q));
        }
    }
    expectAnsweredSheet(shown, QStringLiteral("nets-polyhedra-answered.png"));
}

} // namespace

} // namespace nets_polyhedra_test
