/*
 * Builds the preferences dialog as a tree of form nodes, binds it to real widgets unless these are
 * suppressed, and fills a stack with eight pages that share one working copy. Choosing a title in
 * the list switches the stack by row number. OK first asks the pages through accept; if none
 * refuses, the accepted signal leads to wasAccepted, which compares the working copy with the
 * global record, copies the edited fields over, updates the open assignment and saves. Cancel
 * leaves the global record's fields uncopied and reapplies its colour scheme.
 */
#include "app/preferences/MPreferencesDlg.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/preferences/MPreferencePageChoices.h"
#include "app/preferences/MPreferencePageFunctions.h"
#include "app/preferences/MPreferencePageGeneral.h"
#include "app/preferences/MPreferencePageHeading.h"
#include "app/preferences/MPreferencePageLayout.h"
#include "app/preferences/MPreferencePageMargins.h"
#include "app/preferences/MPreferencePageNimbra.h"
#include "app/preferences/MPreferencePageProblems.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include "document/assignment/MHeading.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include <cstring>

namespace {

// The order must match the pages built in the constructor, since a list row is used directly as a
// stack index: row 6, "Units and Variables", shows MPreferencePageProblems.
const char* const kPageTitles[] = { "General", "Default Heading", "Multiple Choice", "Default Page Settings",
    "Question Layout", "Notation", "Units and Variables", "Zavo Works" };

} // namespace

MPreferencesDlg::MPreferencesDlg(QWidget* parent)
    : QDialog(parent), m_workingCopy(theGlobalObject.preferences), m_form(std::make_unique<OptionsForm>())
{
    ZvForm& form = m_form->form;
    form.className = QStringLiteral("MPreferencesDlg");
    form.title = QStringLiteral("Preferences");
    form.root().setObjectName(form.className);
    // The titles enter the node tree untranslated; the real list items get their translated text
    // further down.
    ZvNodeDecl list = zvform::node(ZvWidget::ListWidget, QStringLiteral("listWidget"));
    for (const char* title : kPageTitles)
        list.items.append(QLatin1String(title));
    zvform::addNodes(form, &form.root(),
        zvform::row({ list, zvform::node(ZvWidget::StackedWidget, QStringLiteral("stackedWidget")) }));
    // The positions matter: 0 is OK, 1 is Cancel and 2 is Restore Defaults when they are bound
    // below.
    m_buttonNodes = { std::make_unique<ZvWidget>(ZvWidget::PushButton, QStringLiteral("buttonBox_ok")),
        std::make_unique<ZvWidget>(ZvWidget::PushButton, QStringLiteral("buttonBox_cancel")),
        std::make_unique<ZvWidget>(ZvWidget::PushButton, QStringLiteral("buttonBox_restore")) };
    m_form->attach(this);

    if (objectName().isEmpty())
        setObjectName(form.className);
    resize(620, 500);
    setWindowTitle(QCoreApplication::translate("MPreferencesDlg", "Preferences"));
    QDialogButtonBox* buttonBox = nullptr;
    // With widgets suppressed only the nodes exist and buttonBox stays null, which is why the
    // later code tests each widget before using it.
    if (!ZvForm::widgetsSuppressed()) {
        auto* content = new QWidget(this);
        zvform::buildWidgets(form, content);
        auto* verticalLayout = new QVBoxLayout(this);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->addWidget(content, 1);
        buttonBox = new QDialogButtonBox(
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        verticalLayout->addWidget(buttonBox);
        m_buttonNodes[0]->bindTo(buttonBox->button(QDialogButtonBox::Ok));
        m_buttonNodes[1]->bindTo(buttonBox->button(QDialogButtonBox::Cancel));
        m_buttonNodes[2]->bindTo(buttonBox->button(QDialogButtonBox::RestoreDefaults));
        connect(buttonBox, &QDialogButtonBox::accepted, this, &MPreferencesDlg::accept);
        connect(buttonBox, &QDialogButtonBox::rejected, this, &MPreferencesDlg::reject);
        if (auto* listWidget = qobject_cast<QListWidget*>(m_form->node(QStringLiteral("listWidget"))->boundWidget())) {
            listWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
            listWidget->setDropIndicatorShown(false);
            listWidget->setSpacing(2);
            listWidget->setSelectionRectVisible(true);
            for (int i = 0; i < listWidget->count(); ++i)
                listWidget->item(i)->setText(QCoreApplication::translate("MPreferencesDlg", kPageTitles[i]));
            // The list starts with no row chosen. The stack is not connected to it yet, so its
            // page is set separately below.
            listWidget->setCurrentRow(-1);
        }
        if (QWidget* stack = m_form->node(QStringLiteral("stackedWidget"))->boundWidget())
            stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // Done while the dialog is still hidden, because changing the flags of a visible window hides
    // it.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ZvWidget* stack = m_form->node(QStringLiteral("stackedWidget"));
    MPreferences* copy = &m_workingCopy;
    // Each page keeps working on the same record through this pointer, and has the dialog as its
    // parent. Keep the order in line with kPageTitles.
    const QList<MPreferencePage*> pages = { new MPreferencePageGeneral(copy, this), new MPreferencePageHeading(copy, this),
        new MPreferencePageChoices(copy, this), new MPreferencePageMargins(copy, this),
        new MPreferencePageLayout(copy, this), new MPreferencePageFunctions(copy, this),
        new MPreferencePageProblems(copy, this), new MPreferencePageNimbra(copy, this) };
    for (MPreferencePage* page : pages)
        stack->addPage(page);
    stack->setCurrentIndex(0);

    // Both casts give null when no real widgets were built.
    auto* listWidget = qobject_cast<QListWidget*>(m_form->node(QStringLiteral("listWidget"))->boundWidget());
    auto* stackWidget = qobject_cast<QStackedWidget*>(stack->boundWidget());
    if (listWidget) {
        // The longest title plus a run of x as padding sets the width, so it follows the font in
        // use.
        listWidget->setMinimumWidth(
            QFontMetrics(listWidget->font()).horizontalAdvance(QStringLiteral("Default Page Settings xxxxxxx")));
        if (stackWidget)
            connect(listWidget, &QListWidget::currentRowChanged, stackWidget, &QStackedWidget::setCurrentIndex);
    }
    // Restore Defaults has the reset role, for which the button box emits neither accepted nor
    // rejected, so its click is connected by itself.
    if (buttonBox)
        connect(buttonBox->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &MPreferencesDlg::onRestoreDefaults_clicked);
    // QDialog::accept emits this signal, so the changes are applied only after the page checks in
    // accept have passed.
    connect(this, &QDialog::accepted, this, &MPreferencesDlg::wasAccepted);
    // A scheme tried on the General page is undone.
    connect(this, &QDialog::rejected, this,
        [] { theGlobalObject.applyColorScheme(theGlobalObject.preferences.ColorScheme); });
    // Replaces the earlier 620 by 500 with the size the contents ask for, now that the pages are
    // in place.
    resize(sizeHint());
}

// Left to the base class, the pages would be deleted as children only after the members, the
// working copy among them, had been destroyed.
MPreferencesDlg::~MPreferencesDlg()
{
    // The pages go first: they write their own settings while the working copy still exists.
    qDeleteAll(findChildren<MPreferencePage*>());
}

MPreferencePage* MPreferencesDlg::page(int index) const
{
    // The cast passes a null page on as null, so callers test the result.
    return qobject_cast<MPreferencePage*>(m_form->node(QStringLiteral("stackedWidget"))->page(index));
}

int MPreferencesDlg::pageCount() const { return m_form->node(QStringLiteral("stackedWidget"))->count(); }

int MPreferencesDlg::currentPageIndex() const { return m_form->node(QStringLiteral("stackedWidget"))->currentIndex(); }

void MPreferencesDlg::accept()
{
    ZvWidget* stack = m_form->node(QStringLiteral("stackedWidget"));
    for (int i = 0; i < stack->count(); ++i) {
        MPreferencePage* shown = page(i);
        // Returning before QDialog::accept means that accepted is not emitted: the global record
        // stays as it was, even if earlier pages agreed.
        if (shown && !shown->okToAccept()) {
            stack->setCurrentIndex(i);
            return;
        }
    }
    QDialog::accept();
}

void MPreferencesDlg::onRestoreDefaults_clicked()
{
    if (MPreferencePage* shown = page(currentPageIndex()))
        shown->restoreDefaults();
}

// A field that a page edits must be listed here, or its edit is lost on OK; a field left out keeps
// the value the global record has at that moment. The atomic fields are read with load() to pass
// on the plain value.
void MPreferencesDlg::copyEditedFields(const MPreferences& from, MPreferences& to)
{
    // General
    to.ColorScheme = from.ColorScheme.load();
    to.PageNum = from.PageNum.load();
    to.AutoCheckForUpdates = from.AutoCheckForUpdates.load();
    to.ShowNotifications = from.ShowNotifications.load();
    to.LineThickness = from.LineThickness.load();
    to.MergeMethod = from.MergeMethod.load();
    // Default Heading
    to.Subtitle = from.Subtitle;
    to.Title = from.Title;
    to.NameLineLabel = from.NameLineLabel;
    to.DateLineLabel = from.DateLineLabel;
    to.PeriodLineLabel = from.PeriodLineLabel;
    to.AdditionalLineLabel = from.AdditionalLineLabel;
    to.NameLine = from.NameLine.load();
    to.DateLine = from.DateLine.load();
    to.PeriodLine = from.PeriodLine.load();
    to.AdditionalLine = from.AdditionalLine.load();
    to.Version = from.Version.load();
    // Multiple Choice
    to.NumChoices = from.NumChoices.load();
    to.NoneOfThese = from.NoneOfThese.load();
    to.Letters = from.Letters;
    to.Scramble = from.Scramble.load();
    // Default Page Settings
    to.DefaultPageSize = from.DefaultPageSize.load();
    to.DefaultPageOrientation = from.DefaultPageOrientation.load();
    to.Left = from.Left.load();
    to.Top = from.Top.load();
    to.Right = from.Right.load();
    to.Bottom = from.Bottom.load();
    // Question Layout
    to.TightLayout = from.TightLayout.load();
    // Notation
    to.GreatIntStyle = from.GreatIntStyle.load();
    to.CombinatoricsStyle = from.CombinatoricsStyle.load();
    to.VectorStyle = from.VectorStyle.load();
    // Units and Variables
    to.Units = from.Units.load();
    to.VariablePreference = from.VariablePreference.load();
    // Zavo Works
    to.NimbraRememberEmail = from.NimbraRememberEmail.load();
    to.NimbraAutoSignOut = from.NimbraAutoSignOut.load();
}

void MPreferencesDlg::wasAccepted()
{
    MPreferences& global = theGlobalObject.preferences;
    MDocument& document = theGlobalObject.document();
    // Both headings are made before copyEditedFields overwrites the global record. Suppose the
    // default title goes from "A" to "B": an assignment still showing the old default heading gets
    // the new one, while one with its own heading keeps it.
    const MHeading oldDefault = global.makeHeading();
    const MHeading newDefault = m_workingCopy.makeHeading();
    // A heading the teacher edited in the assignment is not replaced.
    if (document.heading() == oldDefault && oldDefault != newDefault)
        document.setHeading(newDefault);

    // These comparisons must also come before the copy, after which the two records agree on these
    // fields. With NumChoices going from 4 to 5, the flag is true here but would be false below.
    const bool choicesChanged = m_workingCopy.NumChoices != global.NumChoices;
    // Compares the text up to its terminator, so leftover bytes behind it do not count as a
    // change.
    const bool lettersChanged = std::strcmp(m_workingCopy.Letters.data(), global.Letters.data()) != 0;
    const bool layoutChanged = m_workingCopy.TightLayout != global.TightLayout;
    const bool signInChanged = m_workingCopy.NimbraRememberEmail != global.NimbraRememberEmail
        || m_workingCopy.NimbraAutoSignOut != global.NimbraAutoSignOut;

    copyEditedFields(m_workingCopy, global);

    // The setting is handed over on every OK, but the observers are notified only when it differs
    // from before.
    document.setTightLayout(global.TightLayout);
    if (layoutChanged)
        document.changedObservers.notifyAll();
    if (choicesChanged)
        document.setChoicesShown(global.NumChoices);
    if (lettersChanged)
        document.renumber();
    // Only changes to the choices or letters mark the assignment as changed here; a new layout
    // alone does not reach this call.
    if (choicesChanged || lettersChanged)
        document.markChanged(true);
    // The client may not exist. It is called after the copy, so the global record already holds
    // the new sign-in settings.
    if (signInChanged && theGlobalObject.onlineClient)
        theGlobalObject.onlineClient->applyPreferences();
    // Saves the whole global record, including fields this dialog does not edit.
    global.save();
}
