#include "generators/solids/MNetsPolyhedraOptions.h"

#include "app/forms/ZvDataExchange.h"
#include "app/forms/ZvForm.h"
#include "app/forms/ZvWidget.h"
#include "app/options/AnswerTypeGroup.h"
#include <QtCore/QSize>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

// Named: the sources of a folder are built together in one unit.
namespace nets_polyhedra_options {
namespace {

using F = NetsPolyhedraFields;

// A set with no solid has nothing to show a net of: the triangular prism comes back. A net
// the pupil sketches has no arrangement to choose, so creative nets go off with it.
void netsPolyhedraRules(F& f)
{
    const qint32 any = f.triangularPrism | f.rectangularPrism | f.pentagonalPrism | f.hexagonalPrism
        | f.triangularPyramid | f.rectangularPyramid | f.pentagonalPyramid | f.hexagonalPyramid;
    if (any == 0)
        f.triangularPrism = 1;
    if (f.complexity == 2)
        f.creativeNets = 0;
}

// Every preset offers the triangular and rectangular solids only, in the plain arrangement;
// they climb from naming to sketching.
void presetSolids(F& f, qint32 complexity)
{
    f.triangularPrism = f.rectangularPrism = 1;
    f.pentagonalPrism = f.hexagonalPrism = 0;
    f.triangularPyramid = f.rectangularPyramid = 1;
    f.pentagonalPyramid = f.hexagonalPyramid = 0;
    f.creativeNets = 0;
    f.complexity = complexity;
}

} // namespace
} // namespace nets_polyhedra_options

namespace netsOpt = nets_polyhedra_options;

const MOptionTable<NetsPolyhedraFields> kNetsPolyhedraTable {
    {
        { "IDC_TRIANGULARPRISM", &NetsPolyhedraFields::triangularPrism, 1, 0, 1 },
        { "IDC_RECTANGULARPRISM", &NetsPolyhedraFields::rectangularPrism, 1, 0, 1 },
        { "IDC_PENTAGONALPRISM", &NetsPolyhedraFields::pentagonalPrism, 0, 0, 1 },
        { "IDC_HEXAGONALPRISM", &NetsPolyhedraFields::hexagonalPrism, 0, 0, 1 },
        { "IDC_TRIANGULARPYRAMID", &NetsPolyhedraFields::triangularPyramid, 1, 0, 1 },
        { "IDC_RECTANGULARPYRAMID", &NetsPolyhedraFields::rectangularPyramid, 1, 0, 1 },
        { "IDC_PENTAGONALPYRAMID", &NetsPolyhedraFields::pentagonalPyramid, 0, 0, 1 },
        { "IDC_HEXAGONALPYRAMID", &NetsPolyhedraFields::hexagonalPyramid, 0, 0, 1 },
        { "IDC_FANCYNETS", &NetsPolyhedraFields::creativeNets, 0, 0, 1 },
        { "buttonGroup59", &NetsPolyhedraFields::complexity, 0, 0, 2 },
    },
    netsOpt::netsPolyhedraRules,
};

MNetsPolyhedraOptions::MNetsPolyhedraOptions(QWidget* parent)
    : MTableQueryOptions(kNetsPolyhedraTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const QString complexityGroup = QStringLiteral("buttonGroup59");
    const auto r
        = [&](const char* name, const QString& text) { return radio(QLatin1String(name), text, complexityGroup); };
    build(QStringLiteral("MNetsPolyhedraOptions"), tr("Nets of Polyhedra"),
        { group(QStringLiteral("groupBox_Options"), tr("Options"),
              { c("IDC_FANCYNETS", tr("Include creative nets")),
                  row({ group(QStringLiteral("groupBox_2"), tr("Prisms"),
                            { c("IDC_TRIANGULARPRISM", tr("Triangular")), c("IDC_RECTANGULARPRISM", tr("Rectangular")),
                                c("IDC_PENTAGONALPRISM", tr("Pentagonal")), c("IDC_HEXAGONALPRISM", tr("Hexagonal")) }),
                      group(QStringLiteral("groupBox"), tr("Pyramids"),
                          { c("IDC_TRIANGULARPYRAMID", tr("Triangular")),
                              c("IDC_RECTANGULARPYRAMID", tr("Rectangular")),
                              c("IDC_PENTAGONALPYRAMID", tr("Pentagonal")),
                              c("IDC_HEXAGONALPYRAMID", tr("Hexagonal")) }) }) }),
            group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
                { r("radionButtonGivenNetNameSolid", tr("Given a net, name the polyhedron formed")),
                    r("radionButtonGivenNetSketchSolid", tr("Given a net, sketch the polyhedron")),
                    r("radionButtonGivenSolidSketchNet", tr("Given a polyhedron, sketch a net ")) }) });
    showTopicCaptions();
    resize(QSize(942, 567));
    updateEnabling();
}

QList<ZvNodeDecl> MNetsPolyhedraOptions::commonGroups() const
{
    return MQueryOptionsDialog::commonGroups() + QList<ZvNodeDecl> { answerTypeGroup() };
}

void MNetsPolyhedraOptions::doDataExchange(ZvDataExchange* dx)
{
    exchangeLineEditInt(dx, findChild<QLineEdit*>(QStringLiteral("quantity")), &quantity);
    exchangeRadioButton(dx, findChild<QRadioButton*>(QStringLiteral("freeResponse")), &answerType);
    MTableQueryOptions::doDataExchange(dx);
}

// Reads the controls (the table's rules keep one solid and clear creative nets for a net to
// sketch), shows what the rules made of them, then makes new samples.
void MNetsPolyhedraOptions::optionsChanged()
{
    updateData(true);
    updateData(false);
    updateEnabling();
    updateExamples();
}

void MNetsPolyhedraOptions::updateEnabling()
{
    if (ZvWidget* creative = form().root().find(QStringLiteral("IDC_FANCYNETS")))
        creative->setEnabled(fields.complexity != 2);
}

void MNetsPolyhedraOptions::setEasyOptions()
{
    netsOpt::presetSolids(fields, 0);
}

void MNetsPolyhedraOptions::setMediumOptions()
{
    netsOpt::presetSolids(fields, 1);
}

void MNetsPolyhedraOptions::setHardOptions()
{
    netsOpt::presetSolids(fields, 2);
}
