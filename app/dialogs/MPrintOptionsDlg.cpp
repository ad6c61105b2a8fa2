/*
 * Builds the print dialog as a tree of named nodes, fills it from the stored settings and turns
 * its state into the numbers that describe a print. The constructor builds the tree, loads the
 * stored answers and then connects storing to acceptance. The getters read nodes rather than
 * controls, so they also work when widgets are suppressed and no control exists. Edits arrive
 * through formWidgetChanged or through the slots connected by name. Both apply the same enabling
 * rules, and these only set states, so a notice that arrives twice changes nothing more.
 */
#include "app/dialogs/MPrintOptionsDlg.h"

#include "app/dialogs/FormDialogButtons.h"
#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/widgets/MRangeIntValidator.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The versions one print makes: the field takes 1 to this.
constexpr int kMostVersions = 99;

// A free function has no tr() of the dialog, so the translation context is given by name. A text
// with no translation in that context comes back as it was passed.
QString printOptionsText(const char* text) { return QCoreApplication::translate("MPrintOptionsDlg", text); }

ZvNodeDecl printOptionsDecl()
{
    ZvNodeDecl frame = zvform::node(ZvWidget::Line, QStringLiteral("frame"));
    // The order of these six children is matched by index with kVariationCells, and the stretch
    // counts as the fourth. Adding or moving a child here needs the same change in that table.
    ZvNodeDecl grid = zvform::node(ZvWidget::GridLayout, QString(), {},
        { zvform::check(QStringLiteral("scrambleChoices"), printOptionsText("Scramble choices")),
            zvform::check(QStringLiteral("scrambleQuestions"), printOptionsText("Scramble questions")),
            zvform::combo(QStringLiteral("scrambleType"),
                { printOptionsText("within each set"), printOptionsText("by directions"),
                    printOptionsText("across entire assignment") }),
            zvform::stretch(), zvform::check(QStringLiteral("regenQuestions"), printOptionsText("Regenerate questions")),
            zvform::check(QStringLiteral("saveVersions"), printOptionsText("Save each new version")) });
    return zvform::column({
        zvform::combo(QStringLiteral("toPrint"),
            { printOptionsText("Print assignment and answers"), printOptionsText("Print just the assignment"),
                printOptionsText("Print just the answers") }),
        zvform::combo(QStringLiteral("ansFormat"),
            { printOptionsText("Answer sheet"), printOptionsText("Answer sheet, odds only"),
                printOptionsText("Answers in context") }),
        frame,
        zvform::row({ zvform::label(QStringLiteral("label"), printOptionsText("Number of different versions to print:")),
            zvform::lineEdit(QStringLiteral("numVersions")), zvform::stretch() }),
        zvform::node(ZvWidget::GroupBox, QStringLiteral("variationBox"), printOptionsText("Variation"), { grid }),
    });
}

// Cells of the variation grid: row, column and column span, in the grid's child order.
struct GridCell
{
    int row;
    int column;
    int span;
};
// Index 2, the scramble scope, lands in row 1, column 1, beside its check box at row 1, column 0;
// the stretch takes column 2 and so pushes both to the left. The last two check boxes span two
// columns, so their longer texts do not widen column 0 alone.
constexpr GridCell kVariationCells[] = { { 0, 0, 1 }, { 1, 0, 1 }, { 1, 1, 1 }, { 1, 2, 1 }, { 2, 0, 2 }, { 3, 0, 2 } };

// Kept in the group "PrintOptions": the key, the control and its default.
struct StoredOption
{
    const char* key;
    // The name of the node, which can differ from the key: "WhatToPrint" is kept for "toPrint".
    // Renaming a control must leave the key alone, or the stored answer is no longer found.
    const char* control;
    // True when the current index of a combo box is stored, false when the state of a check box
    // is.
    bool isIndex;
    // An index for a combo box; for a check box, 0 is unchecked and any other value checked.
    int defaultValue;
};
// Loading and storing both walk this table, so a new entry is handled in both directions.
// "numVersions" and "saveVersions" have no entry and are not remembered; the number of versions
// starts at 1 each time.
constexpr StoredOption kStoredOptions[] = {
    { "WhatToPrint", "toPrint", true, 0 },
    { "ansFormat", "ansFormat", true, 2 },
    { "scrambleChoices", "scrambleChoices", false, 0 },
    { "scrambleQuestions", "scrambleQuestions", false, 0 },
    { "scrambleType", "scrambleType", true, 0 },
    { "regenQuestions", "regenQuestions", false, 1 },
};

} // namespace

// The form must be built first, because each later step looks up nodes by name. The enabling rules
// are applied by hand at the end, so they hold for the loaded answers before the first edit.
MPrintOptionsDlg::MPrintOptionsDlg(QWidget* parent)
    : MFixedSizeDialog(parent), m_form(std::make_unique<OptionsForm>())
{
    buildOptionsForm();
    loadOptions();
    // Storing hangs on acceptance alone, so cancelling leaves the settings as they were.
    connect(this, &QDialog::accepted, this, &MPrintOptionsDlg::storeOptions);

    ZvWidget* versions = node("numVersions");
    versions->setValidator(new MRangeIntValidator(1, kMostVersions, this));
    // There is no bound control when widgets are suppressed, and then there is nothing to size.
    if (QWidget* field = versions->boundWidget()) {
        // The width of seven letters in the field's own font, so it follows the font size; the
        // height stays the one the control asks for.
        field->setFixedSize(QFontMetrics(field->font()).horizontalAdvance(QStringLiteral("xxxxxxx")),
            field->sizeHint().height());
    }
    node("scrambleType")->setAccessibleName(printOptionsText("Scramble scope"));
    // Index 1 prints just the assignment, where the format of the answers plays no part.
    node("ansFormat")->setEnabled(node("toPrint")->currentIndex() != 1);
    // The starting text "1" is in range but makes no further version: OK is enabled and the
    // variation box is not.
    on_numVersions_textChanged(versions->text());
    resize(sizeHint());
}

MPrintOptionsDlg::~MPrintOptionsDlg() = default;

// Prepares the nodes completely, with names, starting values and button nodes, before it asks
// whether widgets are wanted. An early return therefore leaves a form that the other methods can
// use.
void MPrintOptionsDlg::buildOptionsForm()
{
    ZvForm& form = m_form->form;
    form.className = QStringLiteral("MPrintOptionsDlg");
    form.title = QStringLiteral("Printing Options");
    form.root().setObjectName(form.className);
    ZvWidget* top = zvform::addNodes(form, &form.root(), printOptionsDecl());
    top->spacing = 6;
    // Layout nodes are not found by name: the grid is the variation box's one child.
    ZvWidget* grid = m_form->node(QStringLiteral("variationBox"))->children().at(0);
    grid->spacing = 6;
    // Pairs child and cell by index, so the table needs at least as many entries as the grid has
    // children.
    for (int i = 0; i < grid->children().size(); ++i) {
        ZvWidget* cell = grid->children().at(i);
        cell->gridRow = kVariationCells[i].row;
        cell->gridColumn = kVariationCells[i].column;
        cell->columnSpan = kVariationCells[i].span;
    }
    m_form->node(QStringLiteral("toPrint"))->setAccessibleName(printOptionsText("What to print"));
    m_form->node(QStringLiteral("ansFormat"))->setAccessibleName(printOptionsText("How to print answers"));
    m_form->node(QStringLiteral("ansFormat"))->setCurrentIndex(2);
    m_form->node(QStringLiteral("numVersions"))->setText(QStringLiteral("1"));
    m_form->node(QStringLiteral("numVersions"))
        ->setAccessibleName(printOptionsText("Number of different versions to print"));
    m_form->node(QStringLiteral("variationBox"))->setEnabled(false);
    m_form->node(QStringLiteral("regenQuestions"))->setChecked(true);
    m_buttonNodes = makeDialogButtonNodes();
    m_form->attach(this);

    setObjectName(form.className);
    setWindowTitle(printOptionsText("Printing Options"));
    resize(332, 288);
    // What follows needs real controls; without them the nodes keep the state set above.
    if (ZvForm::widgetsSuppressed())
        return;
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("formContent"));
    zvform::buildWidgets(form, content);
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // The button nodes are taken by position: 0 is OK and 1 is Cancel. Binding the first lets
    // on_numVersions_textChanged disable OK through its node.
    m_buttonNodes[0]->bindTo(buttonBox->button(QDialogButtonBox::Ok));
    m_buttonNodes[1]->bindTo(buttonBox->button(QDialogButtonBox::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addStretch();
    buttons->addWidget(buttonBox);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(content);
    verticalLayout->addLayout(buttons);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* scrambleQuestions = qobject_cast<QCheckBox*>(node("scrambleQuestions")->boundWidget());
    QWidget* scrambleType = node("scrambleType")->boundWidget();
    // toggled is sent only when the state changes, so this keeps the scope in step from now on,
    // while loadOptions sets its first state.
    connect(scrambleQuestions, &QCheckBox::toggled, scrambleType, &QWidget::setEnabled);
    QWidget::setTabOrder(node("toPrint")->boundWidget(), node("ansFormat")->boundWidget());
    QWidget::setTabOrder(node("ansFormat")->boundWidget(), node("numVersions")->boundWidget());
    // Finds the children by object name, so it has to come after they are created and named. A
    // renamed control would silently lose its on_ slot.
    QMetaObject::connectSlotsByName(this);
}

ZvWidget* MPrintOptionsDlg::node(const char* name) const { return m_form->node(QLatin1String(name)); }

// Makes no range check: "150" gives 150. The limit is kept by the disabled OK button, so the
// result is meant to be read after the dialog was accepted.
int MPrintOptionsDlg::numVersions() const
{
    bool ok = false;
    const int count = node("numVersions")->text().toInt(&ok, 10);
    return ok ? count : 1;
}

// What to print is tested first because a disabled answer format keeps its index: with "toPrint"
// at 1 the result is 3 whatever the format says. With "toPrint" at 2 and format 1 it is 1. A
// format index outside 0 to 2, such as -1 for no selection, also gives 3.
int MPrintOptionsDlg::printKind() const
{
    if (node("toPrint")->currentIndex() == 1)
        return 3;
    const int format = node("ansFormat")->currentIndex();
    return format >= 0 && format <= 2 ? format : 3;
}

bool MPrintOptionsDlg::includeAssignment() const { return node("toPrint")->currentIndex() != 2; }

bool MPrintOptionsDlg::saveEachVersion() const { return node("saveVersions")->isChecked(); }

// Combines independent bits with at most one scope bit: regenerating plus scrambling questions by
// directions gives 1 + 8 = 9. The enabled state of the variation box is not looked at, so a print
// of one version can still report flags.
int MPrintOptionsDlg::variationFlags() const
{
    int flags = 0;
    if (node("regenQuestions")->isChecked())
        flags |= 1;
    if (node("scrambleChoices")->isChecked())
        flags |= 2;
    if (node("scrambleQuestions")->isChecked()) {
        const int scope = node("scrambleType")->currentIndex();
        // A scope index outside 0 to 2 adds no bit, so the questions then count as not scrambled.
        flags |= scope == 0 ? 4 : scope == 1 ? 8 : scope == 2 ? 16 : 0;
    }
    return flags;
}

void MPrintOptionsDlg::formWidgetChanged(ZvWidget* changed, int index)
{
    if (!changed)
        return;
    if (changed->objectName() == QLatin1String("numVersions"))
        on_numVersions_textChanged(changed->text());
    else if (changed->objectName() == QLatin1String("toPrint"))
        node("ansFormat")->setEnabled(index != 1);
}

void MPrintOptionsDlg::on_numVersions_textChanged(const QString& text)
{
    Q_UNUSED(text) // the field is read again: the node holds what the widget shows
    bool ok = false;
    const int count = node("numVersions")->text().toInt(&ok, 10);
    // A count outside 1 to 99 stays as typed and OK refuses it, rather than printing a number
    // of versions the teacher did not type.
    const bool inRange = ok && count >= 1 && count <= kMostVersions;
    // Variation concerns versions after the first, so it needs a count of 2 or more. "1" leaves
    // the box off and OK on, "5" turns both on, and an empty field or "120" turns both off.
    node("variationBox")->setEnabled(inRange && count != 1);
    // The list is empty until buildOptionsForm fills it, so a call before that only touches the
    // variation box.
    if (ZvWidget* accept = m_buttonNodes.empty() ? nullptr : m_buttonNodes[0].get())
        accept->setEnabled(inRange);
}

void MPrintOptionsDlg::on_toPrint_currentIndexChanged(int index) { node("ansFormat")->setEnabled(index != 1); }

// A missing key falls back to the table's default: with nothing stored, the answers print in
// context, regenerating is checked and the other listed controls stand at index 0 or unchecked.
void MPrintOptionsDlg::loadOptions()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("PrintOptions"));
    for (const StoredOption& option : kStoredOptions) {
        ZvWidget* control = node(option.control);
        if (option.isIndex)
            control->setCurrentIndex(settings.value(QLatin1String(option.key), option.defaultValue).toInt());
        else
            control->setChecked(settings.value(QLatin1String(option.key), option.defaultValue != 0).toBool());
    }
    // Needed even with the toggled connection: loading an unchecked state into an unchecked box
    // sends no signal, and the scope would stay enabled.
    node("scrambleType")->setEnabled(node("scrambleQuestions")->isChecked());
}

// Runs on acceptance and writes each listed answer, changed or not, so defaults become stored
// values after the first accepted print.
void MPrintOptionsDlg::storeOptions()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("PrintOptions"));
    for (const StoredOption& option : kStoredOptions) {
        const ZvWidget* control = node(option.control);
        if (option.isIndex)
            settings.setValue(QLatin1String(option.key), control->currentIndex());
        else
            settings.setValue(QLatin1String(option.key), control->isChecked());
    }
}
