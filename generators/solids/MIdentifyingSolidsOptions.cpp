/*
 * Builds the dialog that sets what a question asks about a solid and which of the ten polyhedra
 * may be drawn. A table binds control names to fields, and the constructor creates controls under
 * the same names, so the two lists must stay in step. A change travels from the controls into the
 * fields, through the table's rule and back to the controls, after which the examples are made
 * again. The presets write the fields directly.
 */
#include "generators/solids/MIdentifyingSolidsOptions.h"

#include "app/forms/ZvDataExchange.h"
#include "app/options/AnswerTypeGroup.h"
#include <QtCore/QSize>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace {

using F = IdentifyingSolidsFields;

// A set with no solid to draw has nothing to ask about a polyhedron: the triangular prism
// comes back, as the dialog shows at once.
void keepOneSolid(F& f)
{
    // Each flag is 0 or 1, so the OR is 0 just when the ten are off together; complexity and
    // allowRotations play no part in it.
    const qint32 any = f.triangularPrism | f.squarePrism | f.rectangularPrism | f.pentagonalPrism | f.hexagonalPrism
        | f.triangularPyramid | f.squarePyramid | f.rectangularPyramid | f.pentagonalPyramid | f.hexagonalPyramid;
    if (any == 0)
        f.triangularPrism = 1;
}

void allSolidsOn(F& f)
{
    // Pointers to members let one loop set the ten flags. A solid added to the struct needs an
    // entry here, in the OR of keepOneSolid and in the table.
    for (qint32 F::*flag : { &F::triangularPrism, &F::squarePrism, &F::rectangularPrism, &F::pentagonalPrism,
             &F::hexagonalPrism, &F::triangularPyramid, &F::squarePyramid, &F::rectangularPyramid,
             &F::pentagonalPyramid, &F::hexagonalPyramid })
        f.*flag = 1;
}

} // namespace

// A row gives the control's name, its field, the default and the lowest and highest value: the ten
// solids start checked, and complexity starts at 0 in a range of 0 to 5.
const MOptionTable<IdentifyingSolidsFields> kIdentifyingSolidsTable {
    {
        { "buttonGroup58", &F::complexity, 0, 0, 5 },
        { "IDC_TRIANGULARPRISM", &F::triangularPrism, 1, 0, 1 },
        { "IDC_SQUAREPRISM", &F::squarePrism, 1, 0, 1 },
        { "IDC_RECTANGULARPRISM", &F::rectangularPrism, 1, 0, 1 },
        { "IDC_PENTAGONALPRISM", &F::pentagonalPrism, 1, 0, 1 },
        { "IDC_HEXAGONALPRISM", &F::hexagonalPrism, 1, 0, 1 },
        { "IDC_TRIANGULARPYRAMID", &F::triangularPyramid, 1, 0, 1 },
        { "IDC_SQUAREPYRAMID", &F::squarePyramid, 1, 0, 1 },
        { "IDC_RECTANGULARPYRAMID", &F::rectangularPyramid, 1, 0, 1 },
        { "IDC_PENTAGONALPYRAMID", &F::pentagonalPyramid, 1, 0, 1 },
        { "IDC_HEXAGONALPYRAMID", &F::hexagonalPyramid, 1, 0, 1 },
        boolOption("checkBoxAllowRotations", &F::allowRotations, false),
    },
    keepOneSolid,
};

MIdentifyingSolidsOptions::MIdentifyingSolidsOptions(QWidget* parent)
    : MTableQueryOptions(kIdentifyingSolidsTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // The six radio buttons share this group name, which the table binds to complexity. Their
    // order in the build call gives the values 0 to 5, so moving a button changes what a number
    // means.
    const QString complexityGroup = QStringLiteral("buttonGroup58");
    const auto r
        = [&](const char* name, const QString& text) { return radio(QLatin1String(name), text, complexityGroup); };
    build(QStringLiteral("MIdentifyingSolidsOptions"), tr("Classifying and Naming Polyhedra"),
        { group(QStringLiteral("groupBox_Figures_to_use_"), tr("Options"),
              { row({ group(QStringLiteral("groupBox"), tr("Prisms"),
                          { c("IDC_TRIANGULARPRISM", tr("Triangular")), c("IDC_SQUAREPRISM", tr("Square")),
                              c("IDC_RECTANGULARPRISM", tr("Rectangular")), c("IDC_PENTAGONALPRISM", tr("Pentagonal")),
                              c("IDC_HEXAGONALPRISM", tr("Hexagonal")) }),
                    group(QStringLiteral("groupBox_2"), tr("Pyramids"),
                        { c("IDC_TRIANGULARPYRAMID", tr("Triangular")), c("IDC_SQUAREPYRAMID", tr("Square")),
                            c("IDC_RECTANGULARPYRAMID", tr("Rectangular")),
                            c("IDC_PENTAGONALPYRAMID", tr("Pentagonal ")),
                            c("IDC_HEXAGONALPYRAMID", tr("Hexagonal")) }) }),
                  c("checkBoxAllowRotations", tr("Allow more varied rotations")) }),
            group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
                { r("radioButtonComplexityPolyhedraVsNonPolyhedra",
                      tr("Classify solid as polyhedron or non-polyhedron")),
                    r("radioButtonBoxComplexityPrismsVsPyramids", tr("Classify polyhedron as prism or pyramid")),
                    r("radioButtonComplexityPrismsVsPyramidsVsNeither",
                        tr("Classify solid as prism, pyramid, or neither")),
                    r("radioButtonComplexityFindFacesEdgesVertices",
                        tr("Determine number of faces, edges, and vertices of polyhedron")),
                    r("radioButtonComplexityFindPolygonsNeeded", tr("Determine polygons needed to compose polyhedron")),
                    r("radioButtonComplexityNamingPolyhedra", tr("Name the polyhedron")) }) });
    showTopicCaptions();
    resize(QSize(898, 602));
}

QList<ZvNodeDecl> MIdentifyingSolidsOptions::commonGroups() const
{
    // Starts from the groups of MQueryOptionsDialog, not of the direct base MTableQueryOptions,
    // and puts the answer-type pair after them.
    return MQueryOptionsDialog::commonGroups() + QList<ZvNodeDecl> { answerTypeGroup() };
}

void MIdentifyingSolidsOptions::doDataExchange(ZvDataExchange* dx)
{
    // quantity and answerType have no row in the table, so they are exchanged by hand here; the
    // base call below handles the fields.
    exchangeLineEditInt(dx, findChild<QLineEdit*>(QStringLiteral("quantity")), &quantity);
    exchangeRadioButton(dx, findChild<QRadioButton*>(QStringLiteral("freeResponse")), &answerType);
    MTableQueryOptions::doDataExchange(dx);
}

// Reads the controls (the table's rules keep one solid checked), shows what the rules made
// of them, then makes new samples. No control depends on another.
void MIdentifyingSolidsOptions::optionsChanged()
{
    updateData(true);
    updateData(false);
    updateExamples();
}

// Every preset offers all ten solids; they climb from classifying to naming.
void MIdentifyingSolidsOptions::setEasyOptions()
{
    // Sets the ten flags and the complexity; allowRotations keeps the user's choice, as it does in
    // the two other presets.
    allSolidsOn(fields);
    fields.complexity = 0;
}

void MIdentifyingSolidsOptions::setMediumOptions()
{
    allSolidsOn(fields);
    // 1 asks for prism or pyramid, and the ten solids switched on hold five of each.
    fields.complexity = 1;
}

void MIdentifyingSolidsOptions::setHardOptions()
{
    allSolidsOn(fields);
    fields.complexity = 5;
}
