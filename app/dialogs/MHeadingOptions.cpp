/*
 * Edits a private copy of a heading through named controls and repaints a preview as values
 * change. Two tables tie control names to members of the heading, and copying, loading and storing
 * walk them; the version number stands outside the tables and is handled separately at each step.
 * Changes arrive from widget signals through the on_ slots or from form nodes through
 * formWidgetChanged, and both routes end in the same storing code. The preview is given a pointer
 * to the copy once, so later changes are made in that same object.
 */
#include "app/dialogs/MHeadingOptions.h"

#include "app/dialogs/FormDialogButtons.h"
#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/widgets/MHeadingWidget.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {

QString headingText(const char* text) { return QCoreApplication::translate("MHeadingOptions", text); }

// The heading's texts and flags by the object name of their control.
struct HeadingTextField
{
    // Object name of the line edit in headingDecl and the key storeText looks for; the two
    // spellings must agree.
    const char* control;
    CString MHeading::*member;
    const char* accessibleName;
};
// The first two rows cross over: the box called Title 1 edits the subtitle and Title 2 edits the
// title. A new row is copied, loaded and stored without further code, but still needs a control in
// headingDecl, a textChanged slot and a place in the tab order.
constexpr HeadingTextField kHeadingTexts[] = {
    { "title1", &MHeading::subtitle, "Title 1" },
    { "title2", &MHeading::title, "Title 2" },
    { "nameLabel", &MHeading::nameLabel, "Name label" },
    { "dateLabel", &MHeading::dateLabel, "Date label" },
    { "periodLabel", &MHeading::periodLabel, "Period label" },
    { "additionalLabel", &MHeading::additionalLabel, "Additional label" },
};

// The same idea for check boxes; these carry their own visible text, so there is no accessible
// name to set.
struct HeadingFlagField
{
    const char* control;
    bool MHeading::*member;
};
constexpr HeadingFlagField kHeadingFlags[] = {
    { "showName", &MHeading::includeName },
    { "showDate", &MHeading::includeDate },
    { "showPeriod", &MHeading::includePeriod },
    { "showAdditional", &MHeading::includeAdditional },
    { "showVersion", &MHeading::includeVersion },
};

// Makes one row of the student group, a check box followed by the line edit for its label. The
// first name must appear in kHeadingFlags and the last in kHeadingTexts, as showName and nameLabel
// do.
ZvNodeDecl studentLine(const char* check, const char* text, const char* edit)
{
    return zvform::row({ zvform::check(QLatin1String(check), headingText(text)), zvform::fixedSpace(10, 20),
        zvform::lineEdit(QLatin1String(edit)) });
}

// The order of the three outer parts matters, because buildHeadingForm sets their stretch by
// index.
ZvNodeDecl headingDecl()
{
    return zvform::row({
        zvform::column({
            zvform::group(QStringLiteral("groupBox"), headingText("Title 1"), { zvform::lineEdit(QStringLiteral("title1")) }),
            zvform::group(QStringLiteral("groupBox_2"), headingText("Title 2"), { zvform::lineEdit(QStringLiteral("title2")) }),
            zvform::stretch(),
        }),
        zvform::group(QStringLiteral("groupBox_3"), headingText("Student Information"),
            {
                studentLine("showName", "Show name line and label it", "nameLabel"),
                studentLine("showDate", "Show date line and label it", "dateLabel"),
                studentLine("showPeriod", "Show period line and label it", "periodLabel"),
                studentLine("showAdditional", "Show additional line and label it", "additionalLabel"),
            }),
        zvform::column({
            zvform::row({ zvform::label(QStringLiteral("label"), headingText("Version:")),
                zvform::spin(QStringLiteral("version")), zvform::stretch() }),
            zvform::check(QStringLiteral("showVersion"), headingText("Include the version number")),
            zvform::stretch(),
        }),
    });
}

} // namespace

MHeadingOptions::MHeadingOptions(MDocument* document, QWidget* parent)
    : MFixedSizeDialog(parent), m_heading(std::make_unique<MHeading>()), m_pForm(std::make_unique<OptionsForm>())
{
    // Comes first because everything below needs the nodes and the preview to exist.
    buildHeadingForm();
    if (document) {
        // Copies just the members the tables list, plus the version. Anything else in a heading
        // keeps its default in the copy, so heading() must not be taken for a full duplicate of
        // the document's.
        const MHeading& source = document->heading();
        for (const HeadingTextField& field : kHeadingTexts)
            (*m_heading).*field.member = source.*field.member;
        for (const HeadingFlagField& field : kHeadingFlags)
            (*m_heading).*field.member = source.*field.member;
        m_heading->version = source.version;
    }
    m_pPreview->setHeading(m_heading.get());
    loadControls();
    // Typing straight away replaces the title, since its whole text is selected.
    ZvWidget* title = node("title2");
    title->setFocus();
    title->selectAll();
    for (const HeadingTextField& field : kHeadingTexts)
        node(field.control)->setAccessibleName(headingText(field.accessibleName));
    node("version")->setAccessibleName(headingText("Version"));
    // Replaces the provisional size from buildHeadingForm once the controls hold their texts.
    resize(sizeHint());
}

MHeadingOptions::~MHeadingOptions() = default;

ZvWidget* MHeadingOptions::node(const char* name) const { return m_pForm->node(QLatin1String(name)); }

void MHeadingOptions::buildHeadingForm()
{
    ZvForm& form = m_pForm->form;
    form.className = QStringLiteral("MHeadingOptions");
    form.title = QStringLiteral("Modify Heading");
    form.root().setObjectName(form.className);
    zvform::addNodes(form, &form.root(), headingDecl());
    ZvWidget* version = node("version");
    // The same limits as the clamp in loadControls; change them together.
    version->setRange(1, 99);
    version->setValue(1);
    m_buttonNodes = makeDialogButtonNodes();
    m_pForm->attach(this);

    setObjectName(form.className);
    setWindowTitle(headingText("Modify Heading"));
    resize(788, 262);
    // With widgets suppressed the nodes alone carry the values, and just a bare preview is made
    // further down.
    if (!ZvForm::widgetsSuppressed()) {
        m_pPreview = new MHeadingWidget(this);
        m_pPreview->setObjectName(QStringLiteral("preview"));
        m_pPreview->setFrameShape(QFrame::Box);
        m_pPreview->setFrameShadow(QFrame::Sunken);
        auto* content = new QWidget(this);
        content->setObjectName(QStringLiteral("formContent"));
        zvform::buildWidgets(form, content);
        // The three columns share the width 2 : 3 : 0.
        if (auto* columns = qobject_cast<QHBoxLayout*>(content->layout() ? content->layout()->itemAt(0)->layout() : nullptr)) {
            // Index 0 is the titles, 1 the student information and 2 the version column. With a
            // stretch of 0 the version column leaves spare width to the other two.
            columns->setStretch(0, 2);
            columns->setStretch(1, 3);
            columns->setStretch(2, 0);
        }
        QDialogButtonBox* buttonBox = makeOkCancelButtons(this, m_buttonNodes);
        auto* layout = new QVBoxLayout(this);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        layout->addWidget(m_pPreview);
        layout->addWidget(content);
        layout->addWidget(buttonBox);
        // Chains the controls pairwise: title1 to title2, then title2 to showName, and so on. A
        // control without a widget breaks the chain at that point instead of passing null to
        // setTabOrder.
        QWidget* previous = nullptr;
        for (const char* name : { "title1", "title2", "showName", "nameLabel", "showDate", "dateLabel", "showPeriod",
                 "periodLabel", "showAdditional", "additionalLabel", "version", "showVersion" }) {
            QWidget* widget = node(name)->boundWidget();
            if (previous && widget)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        // The last control, showVersion, leads on to the buttons.
        if (previous)
            QWidget::setTabOrder(previous, buttonBox);
        // Finds the on_ slots by the object names of the children, so all of them have to exist by
        // now.
        QMetaObject::connectSlotsByName(this);
    }
    // The constructor and the store methods use the preview without a null check, so it is needed
    // even without the other widgets.
    if (!m_pPreview) {
        m_pPreview = new MHeadingWidget(this);
        m_pPreview->setObjectName(QStringLiteral("preview"));
    }
}

void MHeadingOptions::loadControls()
{
    for (const HeadingTextField& field : kHeadingTexts)
        node(field.control)->setText(((*m_heading).*field.member).ToQString());
    for (const HeadingFlagField& field : kHeadingFlags)
        node(field.control)->setChecked((*m_heading).*field.member);
    // A stored version of 0 shows as 1 and one of 150 as 99.
    node("version")->setValue(std::clamp<int>(m_heading->version, 1, 99));
}

// Finds the member by comparing the characters of the name, not the pointers. Control names are
// unique in the table, so at most one member changes; an unknown name changes none and merely
// repaints.
void MHeadingOptions::storeText(const char* name, const QString& text)
{
    for (const HeadingTextField& field : kHeadingTexts)
        if (qstrcmp(field.control, name) == 0)
            (*m_heading).*field.member = CString(text);
    update();
    m_pPreview->update();
}

void MHeadingOptions::storeFlag(const char* name, bool checked)
{
    for (const HeadingFlagField& field : kHeadingFlags)
        if (qstrcmp(field.control, name) == 0)
            (*m_heading).*field.member = checked;
    update();
    m_pPreview->update();
}

// These slots are connected by name alone, in the pattern on_object_signal. Renaming a control or
// a slot still compiles but leaves the two unconnected.
void MHeadingOptions::on_title1_textChanged(const QString& text) { storeText("title1", text); }
void MHeadingOptions::on_title2_textChanged(const QString& text) { storeText("title2", text); }
void MHeadingOptions::on_nameLabel_textChanged(const QString& text) { storeText("nameLabel", text); }
void MHeadingOptions::on_dateLabel_textChanged(const QString& text) { storeText("dateLabel", text); }
void MHeadingOptions::on_periodLabel_textChanged(const QString& text) { storeText("periodLabel", text); }
void MHeadingOptions::on_additionalLabel_textChanged(const QString& text) { storeText("additionalLabel", text); }

// Takes the value as it comes; the range set on the version node is what keeps it within 1 to 99.
void MHeadingOptions::on_version_valueChanged(int value)
{
    m_heading->version = value;
    update();
    m_pPreview->update();
}

void MHeadingOptions::on_showName_toggled(bool checked) { storeFlag("showName", checked); }
void MHeadingOptions::on_showDate_toggled(bool checked) { storeFlag("showDate", checked); }
void MHeadingOptions::on_showPeriod_toggled(bool checked) { storeFlag("showPeriod", checked); }
void MHeadingOptions::on_showAdditional_toggled(bool checked) { storeFlag("showAdditional", checked); }
void MHeadingOptions::on_showVersion_toggled(bool checked) { storeFlag("showVersion", checked); }

// Sorts a node's change by its name: texts first, then the version, then flags. Other nodes, such
// as labels and buttons, match nothing and have no effect.
void MHeadingOptions::formWidgetChanged(ZvWidget* changed, int)
{
    if (!changed)
        return;
    const QByteArray name = changed->objectName().toLatin1();
    for (const HeadingTextField& field : kHeadingTexts)
        if (name == field.control) {
            storeText(field.control, changed->text());
            return;
        }
    if (name == "version") {
        on_version_valueChanged(changed->value());
        return;
    }
    for (const HeadingFlagField& field : kHeadingFlags)
        if (name == field.control) {
            storeFlag(field.control, changed->isChecked());
            return;
        }
}
