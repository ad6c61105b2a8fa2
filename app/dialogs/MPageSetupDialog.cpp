/*
 * Offers paper size, orientation and four margins, and recomputes the margins when orientation or
 * units change. The form nodes hold the values, while m_nOrientation and m_nUnits record what the
 * margin fields currently stand for, so that a repeated index does nothing. Widget signals and
 * formWidgetChanged lead to the same two handlers, which write all four fields through
 * showMargins. margins and setMargins work in the units on show, and the choice of units is kept
 * in the settings between dialogs.
 */
#include "app/dialogs/MPageSetupDialog.h"

#include "app/dialogs/FormDialogButtons.h"
#include "app/forms/OptionsForm.h"
#include "app/preferences/MPreferencePageMargins.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kPageSetupUnitsKey = QStringLiteral("Defaults/MarginUnits");
// Left, top, right, bottom is also the order of the arrays in margins, setMargins and showMargins.
const char* const kPageSetupMarginFields[] = { "leftMargin", "topMargin", "rightMargin", "bottomMargin" };
// Every field holds up to ten inches, in whichever units it shows.
constexpr double kLargestMarginInches = 10.0;

// Index 1 is centimetres and gives a factor near 2.54; any other index counts as inches.
double unitsPerInch(int units) { return units == 1 ? MPreferencePageMargins::kTwipsPerInch / MPreferencePageMargins::kTwipsPerCentimetre : 1.0; }

} // namespace

// The context selects the translations, so another form can use the same groups under its own
// context. The order of the combo entries is part of the logic: orientation 0 is portrait and 1
// landscape, units 0 is inches and 1 centimetres.
QList<ZvNodeDecl> MPageSetupDialog::paperAndMarginGroups(const char* context)
{
    using namespace zvform;
    auto text = [context](const char* source) { return QCoreApplication::translate(context, source); };
    auto margin = [](const char* name) { return decimalSpin(QLatin1String(name), 3); };
    return {
        group(QStringLiteral("groupBox_2"), QString(),
            { row({ column({ label(QStringLiteral("label_7"), text("Paper Size:")),
                        label(QStringLiteral("label_8"), text("Page Orientation:")) }),
                column({ combo(QStringLiteral("paperSize"),
                             { text("Letter (8.5\" - 11\")"), text("A4 (210mm - 297mm)"), text("Legal") }),
                    combo(QStringLiteral("pageOrientation"), { text("Portrait"), text("Landscape") }) }) }) }),
        group(QStringLiteral("groupBox_3"), text("Margins"),
            { row({ label(QStringLiteral("label_6"), text("Units:")),
                  combo(QStringLiteral("unitsCombo"), { text("Inches"), text("Centimeters") }), stretch() }),
                row({ label(QStringLiteral("label_3"), text("Left")), margin("leftMargin"),
                    column({ label(QStringLiteral("label"), text("Top")), margin("topMargin"), fixedSpace(20, 80),
                        margin("bottomMargin"), label(QStringLiteral("label_4"), text("Bottom")) }),
                    margin("rightMargin"), label(QStringLiteral("label_2"), text("Right")) }) }),
    };
}

MPageSetupDialog::MPageSetupDialog(QWidget* parent)
    : MFixedSizeDialog(parent), m_pForm(std::make_unique<OptionsForm>())
{
    ZvForm& form = m_pForm->form;
    form.className = QStringLiteral("MPageSetupDialog");
    form.title = QStringLiteral("Page Setup");
    form.root().setObjectName(form.className);
    zvform::addNodes(form, &form.root(), zvform::column(paperAndMarginGroups("MPageSetupDialog")))->spacing = 6;
    const std::pair<const char*, const char*> accessible[] = {
        { "paperSize", "Paper size" },
        { "pageOrientation", "Page orientation" },
        { "unitsCombo", "Margin units" },
        { "leftMargin", "Left margin" },
        { "topMargin", "Top margin" },
        { "bottomMargin", "Bottom margin" },
        { "rightMargin", "Right margin" },
    };
    for (const auto& [name, text] : accessible)
        node(name)->setAccessibleName(QCoreApplication::translate("MPageSetupDialog", text));
    // Starts the fields in inches and at zero, a value that reads the same in either unit.
    for (const char* name : kPageSetupMarginFields) {
        ZvWidget* field = node(name);
        field->setDecimals(3);
        field->setRange(0, kLargestMarginInches);
        field->setSingleStep(0.1);
        field->setValue(0);
    }
    m_buttonNodes = makeDialogButtonNodes();
    m_pForm->attach(this);

    setObjectName(form.className);
    setWindowTitle(QCoreApplication::translate("MPageSetupDialog", "Page Setup"));
    resize(287, 330);
    if (!ZvForm::widgetsSuppressed()) {
        auto* content = new QWidget(this);
        content->setObjectName(QStringLiteral("formContent"));
        zvform::buildWidgets(form, content);
        for (const char* name : { "paperSize", "pageOrientation" })
            if (QWidget* combo = node(name)->boundWidget())
                combo->setMinimumWidth(125);
        if (auto* label = qobject_cast<QLabel*>(node("label_3")->boundWidget()))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QDialogButtonBox* buttonBox = makeOkCancelButtons(this, m_buttonNodes);
        auto* layout = new QVBoxLayout(this);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        layout->addWidget(content);
        layout->addWidget(buttonBox);
        QMetaObject::connectSlotsByName(this);
    }
    // Without a saved choice this is 0, inches.
    node("unitsCombo")->setCurrentIndex(QSettings().value(kPageSetupUnitsKey, 0).toInt());
    // Without widgets no signal ran the conversion; the fields are still zero either way.
    m_nUnits = node("unitsCombo")->currentIndex();
    // Writes the zeros back to give the fields the limits of the restored units, 10 for inches or
    // about 25.4 for centimetres.
    showMargins(margins(), m_nUnits);
}

MPageSetupDialog::~MPageSetupDialog()
{
    // Runs after OK and Cancel alike, so the units are remembered even when the margins are
    // discarded. The form is still alive here, as members are destroyed after this body.
    QSettings().setValue(kPageSetupUnitsKey, node("unitsCombo")->currentIndex());
}

ZvWidget* MPageSetupDialog::node(const char* name) const { return m_pForm->node(QLatin1String(name)); }

std::array<double, 4> MPageSetupDialog::margins() const
{
    std::array<double, 4> values {};
    for (int i = 0; i < 4; ++i)
        values[i] = node(kPageSetupMarginFields[i])->doubleValue();
    return values;
}

// Expects values already in the units on show; nothing is converted.
void MPageSetupDialog::setMargins(const std::array<double, 4>& margins) { showMargins(margins, m_nUnits); }

void MPageSetupDialog::showMargins(const std::array<double, 4>& margins, int units)
{
    for (int i = 0; i < 4; ++i) {
        ZvWidget* field = node(kPageSetupMarginFields[i]);
        // Keeps the four writes from being reported one by one, and puts back the earlier state in
        // case the field was blocked already.
        const bool wasBlocked = field->blockSignals(true);
        // The limit has to change before the value: 20 centimetres would not fit a range still
        // ending at 10 inches.
        field->setRange(0, kLargestMarginInches * unitsPerInch(units));
        field->setValue(margins[i]);
        field->blockSignals(wasBlocked);
    }
}

void MPageSetupDialog::on_pageOrientation_currentIndexChanged(int index)
{
    // Ignoring the current orientation keeps the margins from being turned twice for one change,
    // and an index of -1, no selection, is ignored too.
    if ((index != 0 && index != 1) || index == m_nOrientation)
        return;
    const auto [left, top, right, bottom] = margins();
    // Turns the margins with the page. Going to landscape, left 1, top 2, right 3, bottom 4 become
    // left 4, top 1, right 2, bottom 3; the other branch turns them back to 1, 2, 3, 4.
    if (index == 1)
        showMargins({ bottom, left, top, right }, m_nUnits);
    else
        showMargins({ top, right, bottom, left }, m_nUnits);
    m_nOrientation = index;
}

void MPageSetupDialog::on_unitsCombo_currentIndexChanged(int index)
{
    if ((index != 0 && index != 1) || index == m_nUnits)
        return;
    // Inches to centimetres multiplies by about 2.54, so 0.5 becomes about 1.27; the way back uses
    // the inverse.
    const double factor = index == 1 ? MPreferencePageMargins::kTwipsPerInch / MPreferencePageMargins::kTwipsPerCentimetre : MPreferencePageMargins::kTwipsPerCentimetre / MPreferencePageMargins::kTwipsPerInch;
    std::array<double, 4> values = margins();
    for (double& value : values)
        value *= factor;
    // The new index is passed explicitly because m_nUnits still names the old units until the next
    // line.
    showMargins(values, index);
    m_nUnits = index;
}

// Just these two combos need work on a change; paper size and margins are read from their nodes
// when wanted.
void MPageSetupDialog::formWidgetChanged(ZvWidget* changed, int)
{
    if (!changed)
        return;
    if (changed->objectName() == QLatin1String("pageOrientation"))
        on_pageOrientation_currentIndexChanged(changed->currentIndex());
    else if (changed->objectName() == QLatin1String("unitsCombo"))
        on_unitsCombo_currentIndexChanged(changed->currentIndex());
}
