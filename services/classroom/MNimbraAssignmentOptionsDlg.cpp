/*
 * Asks the teacher how and where to post, on a Content tab and a Courses tab, and keeps the
 * answers for the caller to read after acceptance. The constructor builds the form, clicks a due
 * date preset and then connects the signals. Changes of dates, scheduling or courses run into
 * updatePostButton(), which orders the dates, compares them with the selected courses and sets the
 * error line, the summary and the Post button. The course IDs are kept current by that route,
 * while dates and options are copied from the widgets only when the dialog is accepted.
 */
#include "services/classroom/MNimbraAssignmentOptionsDlg.h"

#include "app/online/classroom/MNimbraCourse.h"
#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "services/classroom/MNimbraCourseListWidget.h"
#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {

// The object name is more than a label: connectSlotsByName() at the end of buildForm() uses it to
// find the slots called on_<name>_<signal>. Renaming "dueFriday" here alone would leave
// on_dueFriday_clicked() unconnected, with no compile error.
template <class W> W* optionsChild(QWidget* parent, const char* name)
{
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Hour of the day in local time, so the Tomorrow and Friday presets both fall due at 10 PM.
constexpr int kDueHour = 22;

} // namespace

// The presets read the time through this replaceable function, so another source of time can be
// put in its place.
std::function<QDateTime()> MNimbraAssignmentOptionsDlg::clock = [] { return QDateTime::currentDateTime(); };

// Counts calendar days, not hours: Monday 23:30 gives Tuesday 22:00, and Tuesday 00:10 gives
// Wednesday 22:00.
QDateTime MNimbraAssignmentOptionsDlg::dueTomorrowAfter(const QDateTime& now)
{
    return QDateTime(now.date().addDays(1), QTime(kDueHour, 0));
}

// Steps day by day to the first Friday whose 22:00 still lies ahead. On a Friday at 21:59 that is
// the same evening; at exactly 22:00 the comparison moves on, and the result is a week later.
QDateTime MNimbraAssignmentOptionsDlg::dueFridayAfter(const QDateTime& now)
{
    QDate day = now.date();
    while (day.dayOfWeek() != Qt::Friday || QDateTime(day, QTime(kDueHour, 0)) <= now)
        day = day.addDays(1);
    return QDateTime(day, QTime(kDueHour, 0));
}

MNimbraAssignmentOptionsDlg::MNimbraAssignmentOptionsDlg(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Form>())
{
    // Comes first because everything below uses the widgets it creates and the slots it connects
    // by name.
    buildForm();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);

    // A click, unlike setChecked(), also runs on_dueTomorrow_clicked(), so the dialog opens with
    // the present time as start and tomorrow at 22:00 as due date.
    ui->dueTomorrow->click();

    postButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    postButton->setText(tr("Post"));
    // The action role keeps this button from accepting or rejecting the dialog; it only reports
    // its own click.
    nextButton = ui->buttonBox->addButton(tr("Next"), QDialogButtonBox::ActionRole);
    // Return moves between the tabs instead of posting.
    postButton->setDefault(false);
    postButton->setAutoDefault(false);
    nextButton->setDefault(true);

    // The notifier reports changes only, so the present scheme has to be applied once by hand.
    updateColors(theGlobalObject.colorScheme());
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, &MNimbraAssignmentOptionsDlg::updateColors);

    selectedCourseIds = ui->coursesWidget->selectedCourseIds();
    // Gives the first verdict on the preset dates, which were filled in before the Post button was
    // known.
    updatePostButton();

    ui->startDateTimeEdit->installEventFilter(this);
    ui->dueDateTimeEdit->installEventFilter(this);

    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &MNimbraAssignmentOptionsDlg::updateNextBackButton);
    // Connections written as text are matched at run time: after renaming the signal or the slot
    // the code still compiles, but the course selection no longer reaches the dialog.
    connect(ui->coursesWidget, SIGNAL(selectionChanged()), this, SLOT(selectedCoursesChanged()));
    // The course list selects again after the client reloads its courses; a reload that
    // ends with nothing selected says nothing, and the old records are gone by then.
    if (theGlobalObject.onlineClient) {
        connect(theGlobalObject.onlineClient, SIGNAL(doneUpdateCourseList(bool)), this, SLOT(selectedCoursesChanged()));
        connect(theGlobalObject.onlineClient, SIGNAL(doneAddCourse(bool)), this, SLOT(selectedCoursesChanged()));
    }
    connect(nextButton, &QPushButton::clicked, this, &MNimbraAssignmentOptionsDlg::nextBackButtonClicked);
    connect(ui->startDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &MNimbraAssignmentOptionsDlg::updatePostButton);
    connect(ui->dueDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &MNimbraAssignmentOptionsDlg::updatePostButton);
    // The group box sends clicked() for the user's action and not for setChecked(), so code that
    // changes the check mark has to call updatePostButton() itself.
    connect(ui->schedulingGroupBox, &QGroupBox::clicked, this, &MNimbraAssignmentOptionsDlg::updatePostButton);
}

MNimbraAssignmentOptionsDlg::~MNimbraAssignmentOptionsDlg() = default;

// Widgets are made with their final parent, which owns them, and the form keeps pointers to those
// used later. Starting states are set before the toggled signals are connected, so each dependent
// widget needs its matching enabled state set by hand.
void MNimbraAssignmentOptionsDlg::buildForm()
{
    setObjectName(QStringLiteral("MNimbraAssignmentOptionsDlg"));
    resize(486, 477);
    setWindowTitle(tr("Post Assignment"));
    auto* verticalLayout_6 = new QVBoxLayout(this);
    ui->tabWidget = optionsChild<QTabWidget>(this, "tabWidget");
    verticalLayout_6->addWidget(ui->tabWidget);

    // Content.
    auto* contentTab = optionsChild<QWidget>(ui->tabWidget, "contentTab");
    auto* verticalLayout_4 = new QVBoxLayout(contentTab);
    auto* groupBoxVariation = optionsChild<QGroupBox>(contentTab, "groupBoxVariation");
    groupBoxVariation->setTitle(tr("Variation"));
    auto* verticalLayout = new QVBoxLayout(groupBoxVariation);
    auto* buttonGroup = new QButtonGroup(this);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    ui->sameQuestions = optionsChild<QRadioButton>(groupBoxVariation, "sameQuestions");
    ui->sameQuestions->setText(tr("Every student gets the same questions"));
    ui->sameQuestions->setChecked(true);
    buttonGroup->addButton(ui->sameQuestions);
    verticalLayout->addWidget(ui->sameQuestions);
    auto* subchoicesLayout = new QVBoxLayout();
    subchoicesLayout->setContentsMargins(16, 0, 0, 0);
    ui->scrambleQuestions = optionsChild<QCheckBox>(groupBoxVariation, "scrambleQuestions");
    ui->scrambleQuestions->setText(tr("Scramble questions within each set"));
    subchoicesLayout->addWidget(ui->scrambleQuestions);
    ui->scrambleChoices = optionsChild<QCheckBox>(groupBoxVariation, "scrambleChoices");
    ui->scrambleChoices->setText(tr("Scramble choices for each question"));
    subchoicesLayout->addWidget(ui->scrambleChoices);
    verticalLayout->addLayout(subchoicesLayout);
    ui->differentQuestions = optionsChild<QRadioButton>(groupBoxVariation, "differentQuestions");
    ui->differentQuestions->setText(tr("Students get different questions"));
    buttonGroup->addButton(ui->differentQuestions);
    verticalLayout->addWidget(ui->differentQuestions);
    verticalLayout_4->addWidget(groupBoxVariation);

    ui->groupBoxAdditionalQuestions = optionsChild<QGroupBox>(contentTab, "groupBoxAdditionalQuestions");
    ui->groupBoxAdditionalQuestions->setTitle(tr("Additional Questions"));
    auto* verticalLayout_3 = new QVBoxLayout(ui->groupBoxAdditionalQuestions);
    ui->askAdditionalQuestions = optionsChild<QCheckBox>(ui->groupBoxAdditionalQuestions, "askAdditionalQuestions");
    ui->askAdditionalQuestions->setText(
        tr("Give additional questions to students until they get a certain number correct"));
    ui->askAdditionalQuestions->setToolTip(
        tr("After asking all of the questions in the question set, if a student didn't get a certain number "
           "correct, then give them additional questions until they have gotten that many correct.\n\nFor "
           "example, with a question set with 10 questions and a target of \"80% of designed length,\" students "
           "will be given the first 10 questions.  If they didn't get 8 right, they will receive more until they "
           "have gotten 8 right."));
    verticalLayout_3->addWidget(ui->askAdditionalQuestions);
    auto* percentRequiredLayout = new QHBoxLayout();
    percentRequiredLayout->setContentsMargins(16, 0, 0, 0);
    ui->percentRequired = optionsChild<QSpinBox>(ui->groupBoxAdditionalQuestions, "percentRequired");
    // A share of the set's designed length: for 10 questions, the starting value of 90 asks for 9
    // correct answers.
    ui->percentRequired->setRange(1, 100);
    ui->percentRequired->setSuffix(QStringLiteral("%"));
    ui->percentRequired->setValue(90);
    // Matches the unchecked box above; the toggled connection made below takes over from the first
    // change on.
    ui->percentRequired->setEnabled(false);
    percentRequiredLayout->addWidget(ui->percentRequired);
    ui->labelPercent = optionsChild<QLabel>(ui->groupBoxAdditionalQuestions, "labelPercent");
    ui->labelPercent->setText(tr("of designed length"));
    ui->labelPercent->setEnabled(false);
    percentRequiredLayout->addWidget(ui->labelPercent, 1);
    verticalLayout_3->addLayout(percentRequiredLayout);
    verticalLayout_4->addWidget(ui->groupBoxAdditionalQuestions);

    auto* groupBoxOptions = optionsChild<QGroupBox>(contentTab, "groupBoxOptions");
    groupBoxOptions->setTitle(tr("Options"));
    auto* verticalLayout_2 = new QVBoxLayout(groupBoxOptions);
    auto* horizontalLayout_3 = new QHBoxLayout();
    ui->delayAppearanceOfChoices = optionsChild<QCheckBox>(groupBoxOptions, "delayAppearanceOfChoices");
    ui->delayAppearanceOfChoices->setText(tr("Delay showing the choices"));
    ui->delayAppearanceOfChoices->setToolTip(
        tr("The choices for each question will remain hidden for a brief period after the question appears to "
           "encourage students to just solve each question directly and not to use multiple-choice test-taking "
           "strategies."));
    horizontalLayout_3->addWidget(ui->delayAppearanceOfChoices);
    ui->choiceDelay = optionsChild<QSpinBox>(groupBoxOptions, "choiceDelay");
    // Starting at 1 keeps the value positive, which setChoiceDelay() requires before it takes a
    // delay; the upper end is ten minutes.
    ui->choiceDelay->setRange(1, 600);
    ui->choiceDelay->setSuffix(tr(" seconds"));
    ui->choiceDelay->setValue(10);
    ui->choiceDelay->setEnabled(false);
    horizontalLayout_3->addWidget(ui->choiceDelay);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_3);
    ui->hideAnswers = optionsChild<QCheckBox>(groupBoxOptions, "hideAnswers");
    ui->hideAnswers->setText(tr("Answers hidden until after due date"));
    verticalLayout_2->addWidget(ui->hideAnswers);
    verticalLayout_4->addWidget(groupBoxOptions);
    verticalLayout_4->addItem(new QSpacerItem(20, 87, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ui->tabWidget->addTab(contentTab, tr("Content"));

    // Courses.
    auto* coursesTab = optionsChild<QWidget>(ui->tabWidget, "coursesTab");
    auto* verticalLayout_5 = new QVBoxLayout(coursesTab);
    verticalLayout_5->setSpacing(6);
    verticalLayout_5->setContentsMargins(9, 9, 9, 9);
    // The list is built on the service client, so one must exist before this dialog is made;
    // MNimbraAssignment::post() has already refused by then if there is none.
    ui->coursesWidget = new MNimbraCourseListWidget(*theGlobalObject.onlineClient, coursesTab);
    ui->coursesWidget->setObjectName(QStringLiteral("coursesWidget"));
    ui->coursesWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_5->addWidget(ui->coursesWidget, 1);
    ui->schedulingGroupBox = optionsChild<QGroupBox>(coursesTab, "schedulingGroupBox");
    ui->schedulingGroupBox->setTitle(tr("Set the start date and due date"));
    // Unchecking the box greys out the presets and editors inside it and means no schedule:
    // acceptance then stores invalid dates, which the JSON leaves out.
    ui->schedulingGroupBox->setCheckable(true);
    ui->schedulingGroupBox->setChecked(true);
    auto* verticalLayout_7 = new QVBoxLayout(ui->schedulingGroupBox);
    verticalLayout_7->setSpacing(6);
    verticalLayout_7->setContentsMargins(9, 9, 9, 9);
    auto* horizontalLayout = new QHBoxLayout();
    auto* presets = new QButtonGroup(this);
    presets->setObjectName(QStringLiteral("dueDatePresetsButtonGroup"));
    // Takes the form's pointer by reference and fills it in. The shared group keeps one preset lit
    // at a time, and switching off autoDefault stops a focused preset from taking the Return key
    // away from the Next button.
    auto preset = [&](QPushButton*& button, const char* name, const QString& text) {
        button = optionsChild<QPushButton>(ui->schedulingGroupBox, name);
        button->setText(text);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setAutoDefault(false);
        presets->addButton(button);
        horizontalLayout->addWidget(button);
    };
    preset(ui->dueIn30Min, "dueIn30Min", tr("Due in 30 minutes"));
    preset(ui->dueTomorrow, "dueTomorrow", tr("Due Tomorrow"));
    preset(ui->dueFriday, "dueFriday", tr("Due Friday"));
    preset(ui->dueCustom, "dueCustom", tr("Custom"));
    verticalLayout_7->addLayout(horizontalLayout);
    auto* gridLayout = new QGridLayout();
    auto dateEdit = [&](QDateTimeEdit*& edit, const char* name, const QString& accessible) {
        edit = optionsChild<QDateTimeEdit>(ui->schedulingGroupBox, name);
        edit->setCalendarPopup(true);
        // Dates are shown and edited in local time; the change to UTC happens only when the
        // posting is written as JSON.
        edit->setTimeSpec(Qt::LocalTime);
        edit->setDisplayFormat(tr("dddd, MMMM d, yyyy 'at' h:mm AP"));
        edit->setAccessibleName(accessible);
    };
    auto* label_2 = optionsChild<QLabel>(ui->schedulingGroupBox, "label_2");
    label_2->setText(tr("Start date"));
    dateEdit(ui->startDateTimeEdit, "startDateTimeEdit", tr("Start date"));
    auto* label_3 = optionsChild<QLabel>(ui->schedulingGroupBox, "label_3");
    label_3->setText(tr("Due date"));
    dateEdit(ui->dueDateTimeEdit, "dueDateTimeEdit", tr("Due date"));
    gridLayout->addWidget(label_2, 0, 0);
    gridLayout->addWidget(ui->startDateTimeEdit, 0, 1);
    gridLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    gridLayout->addWidget(label_3, 1, 0);
    gridLayout->addWidget(ui->dueDateTimeEdit, 1, 1);
    gridLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    verticalLayout_7->addLayout(gridLayout);
    verticalLayout_5->addWidget(ui->schedulingGroupBox);
    ui->errorMsg = optionsChild<QLabel>(coursesTab, "errorMsg");
    // Rich text turns the "More..." anchor into a link, and the label passes its activation to
    // on_errorMsg_linkActivated().
    ui->errorMsg->setTextFormat(Qt::RichText);
    verticalLayout_5->addWidget(ui->errorMsg);
    ui->tabWidget->addTab(coursesTab, tr("Courses"));
    ui->tabWidget->setCurrentIndex(0);

    auto* horizontalLayout_2 = new QHBoxLayout();
    ui->summary = optionsChild<QLabel>(this, "summary");
    ui->summary->setText(tr("Posting to assignment bank only"));
    horizontalLayout_2->addWidget(ui->summary);
    horizontalLayout_2->addItem(new QSpacerItem(0, 5, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->buttonBox = optionsChild<QDialogButtonBox>(this, "buttonBox");
    ui->buttonBox->setOrientation(Qt::Horizontal);
    ui->buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    horizontalLayout_2->addWidget(ui->buttonBox);
    verticalLayout_6->addLayout(horizontalLayout_2);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Greying out the scramble boxes does not uncheck them. They may still be copied as true on
    // acceptance, and the options' toJson() drops them when students get different questions.
    connect(ui->sameQuestions, &QRadioButton::toggled, ui->scrambleChoices, &QWidget::setEnabled);
    connect(ui->sameQuestions, &QRadioButton::toggled, ui->scrambleQuestions, &QWidget::setEnabled);
    connect(ui->askAdditionalQuestions, &QCheckBox::toggled, ui->percentRequired, &QWidget::setEnabled);
    connect(ui->askAdditionalQuestions, &QCheckBox::toggled, ui->labelPercent, &QWidget::setEnabled);
    connect(ui->delayAppearanceOfChoices, &QCheckBox::toggled, ui->choiceDelay, &QWidget::setEnabled);

    QWidget* order[] = { ui->tabWidget, ui->sameQuestions, ui->scrambleQuestions, ui->scrambleChoices,
        ui->differentQuestions, ui->askAdditionalQuestions, ui->percentRequired, ui->delayAppearanceOfChoices,
        ui->choiceDelay, ui->hideAnswers, ui->coursesWidget, ui->schedulingGroupBox, ui->dueIn30Min,
        ui->dueTomorrow, ui->dueFriday, ui->dueCustom, ui->startDateTimeEdit, ui->dueDateTimeEdit, ui->summary };
    // Each call links one widget to the one before it, so the array order is the order of the Tab
    // key and the loop starts at the second entry.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Has to stay last: it looks only at children that already exist and carry their names. It
    // also covers the dialog itself, through which accepted() reaches
    // on_MNimbraAssignmentOptionsDlg_accepted().
    QMetaObject::connectSlotsByName(this);
}

// Both widgets lead to generated questions, so they are switched together. Called with false
// before the dialog is shown, it leaves "same questions" checked and the additional questions box
// unchecked, so post() skips the generating step.
void MNimbraAssignmentOptionsDlg::setAdditionalQuestionsAvailable(bool available)
{
    const QString tip = available ? QString() : tr("No question sets are capable of generating additional questions");
    for (QWidget* widget : { static_cast<QWidget*>(ui->groupBoxAdditionalQuestions), static_cast<QWidget*>(ui->differentQuestions) }) {
        widget->setEnabled(available);
        widget->setToolTip(tip);
    }
}

// The records are for immediate use only, since a refresh of the course list replaces them;
// anything kept longer is kept as an ID.
QList<MNimbraCourse*> MNimbraAssignmentOptionsDlg::currentCourses() const { return ui->coursesWidget->selectedCourses(); }

void MNimbraAssignmentOptionsDlg::updateNextBackButton()
{
    nextButton->setText(ui->tabWidget->currentIndex() != 0 ? tr("Back") : tr("Next"));
}

// Also serves the client's signals that carry a bool. The argument is dropped, so the selection is
// read again after a failed reload as well as a successful one.
void MNimbraAssignmentOptionsDlg::selectedCoursesChanged()
{
    selectedCourseIds = ui->coursesWidget->selectedCourseIds();
    updatePostButton();
}

void MNimbraAssignmentOptionsDlg::nextBackButtonClicked()
{
    // With two tabs, one button is enough: tab 0 leads to 1 and tab 1 back to 0. The tab change
    // then renames the button through updateNextBackButton().
    ui->tabWidget->setCurrentIndex(ui->tabWidget->currentIndex() != 0 ? 0 : 1);
}

void MNimbraAssignmentOptionsDlg::updatePostButton()
{
    // Dates in the wrong order are exchanged instead of refused: start June 10 and due June 8
    // become June 8 and June 10. Each setDateTime() may re-enter this method through
    // dateTimeChanged, but equal or ordered dates fail this test, so the nesting ends. The old
    // start is saved first because the next line overwrites it.
    if (ui->startDateTimeEdit->dateTime() > ui->dueDateTimeEdit->dateTime()) {
        const QDateTime oldStart = ui->startDateTimeEdit->dateTime();
        ui->startDateTimeEdit->setDateTime(ui->dueDateTimeEdit->dateTime());
        ui->dueDateTimeEdit->setDateTime(oldStart);
    }
    const QDateTime start = ui->startDateTimeEdit->dateTime();
    const QDateTime due = ui->dueDateTimeEdit->dateTime();
    // Taken afresh every time: the records may have been replaced since the last change.
    const QList<MNimbraCourse*> courses = currentCourses();
    selectedCourseIds.clear();
    for (const MNimbraCourse* course : courses)
        selectedCourseIds.append(course->courseId);

    bool ok = true;
    ui->errorMsg->clear();
    // Without a schedule or without courses there is nothing to compare, and the Post button stays
    // available.
    if (ui->schedulingGroupBox->isChecked() && !courses.isEmpty()) {
        QStringList incompatible;
        for (const MNimbraCourse* course : courses) {
            // The limits are inclusive: an assignment may start at the very moment the course
            // starts and be due at the moment it ends.
            if (course->startDate > start || course->expirationDate < due)
                incompatible.append(course->title);
        }
        if (!incompatible.isEmpty()) {
            ok = false;
            QString message;
            // A single course gets an exact reason. For a course from September 1 to December 20,
            // August 28 to September 5 starts too early, December 15 to January 5 is due too late,
            // a due date of August 30 comes before the course and a start on January 3 after it.
            // August 28 to January 5 overlaps both ends, matches none of these and falls through
            // to the general message.
            if (courses.size() == 1) {
                const QDateTime cs = courses.first()->startDate;
                const QDateTime ce = courses.first()->expirationDate;
                if (start < cs && cs <= due && due <= ce)
                    message = tr("Assignment start date is before course starts.");
                else if (due > ce && cs <= start && start <= ce)
                    message = tr("Assignment due date is after course ends.");
                else if (due < cs)
                    message = tr("Assignment due date is before course starts.");
                else if (start > ce)
                    message = tr("Assignment starts after course ends.");
            }
            if (message.isEmpty()) {
                // The link carries its colour in the text because the label's style sheet does not
                // reach it; updateColors() later exchanges the same two colour names.
                message = tr("Assignment dates are incompatible with the selected courses. &nbsp;<a style=\"color:%1;\" "
                             "href=\"1\">More...</a>")
                              .arg(theGlobalObject.isDarkScheme() ? QStringLiteral("tomato") : QStringLiteral("red"));
                errorDetails = (incompatible.size() == 1
                                       ? tr("The assignment start date and due date do not occur during this course:\n   ")
                                       : tr("The assignment start date and due date do not occur during these courses:\n   "))
                    + incompatible.join(QStringLiteral("\n   "));
            }
            ui->errorMsg->setText(message);
        }
    }
    // The error line speaks for itself, so the summary is blank while posting is barred.
    if (!ok)
        ui->summary->clear();
    else if (!courses.isEmpty())
        ui->summary->setText(tr("Posting to %n class(es)", "", static_cast<int>(courses.size())));
    else
        ui->summary->setText(tr("Posting to assignment bank only"));
    // Dates belong to courses, so scheduling is closed until one is selected. The check mark
    // survives this, and the teacher's choice is back as soon as a course is selected.
    ui->schedulingGroupBox->setEnabled(!courses.isEmpty());
    postButton->setEnabled(ok);
}

void MNimbraAssignmentOptionsDlg::on_errorMsg_linkActivated(const QString&)
{
    if (errorDetails.isEmpty())
        return;
    QMessageBox box(QMessageBox::Information, QString(), errorDetails, QMessageBox::Ok, this);
    DialogSeams::exec(&box);
}

void MNimbraAssignmentOptionsDlg::on_dueIn30Min_clicked()
{
    // One reading of the clock serves both dates, so they lie exactly 1800 seconds, or 30 minutes,
    // apart.
    const QDateTime now = clock();
    setPresetDates(now, now.addSecs(1800));
}

void MNimbraAssignmentOptionsDlg::on_dueTomorrow_clicked()
{
    const QDateTime now = clock();
    setPresetDates(now, dueTomorrowAfter(now));
}

void MNimbraAssignmentOptionsDlg::on_dueFriday_clicked()
{
    const QDateTime now = clock();
    setPresetDates(now, dueFridayAfter(now));
}

// Blocking the signals also cuts the editors' usual way to updatePostButton(), so the check is run
// once by hand after the blockers have gone out of scope.
void MNimbraAssignmentOptionsDlg::setPresetDates(const QDateTime& start, const QDateTime& due)
{
    // Both dates change together: checked one at a time, the new start against the old due
    // date would look like dates in the wrong order and be exchanged.
    {
        const QSignalBlocker blockStart(ui->startDateTimeEdit);
        const QSignalBlocker blockDue(ui->dueDateTimeEdit);
        ui->startDateTimeEdit->setDateTime(start);
        ui->dueDateTimeEdit->setDateTime(due);
    }
    // The constructor sets the first preset before the buttons exist; it checks them itself.
    if (postButton)
        updatePostButton();
}

void MNimbraAssignmentOptionsDlg::updateColors(ZQt::ColorScheme scheme)
{
    QString text = ui->errorMsg->text();
    if (scheme == ZQt::ColorScheme::Dark) {
        ui->errorMsg->setStyleSheet(QStringLiteral("color:tomato"));
        // Recolours a "More..." link already on display; the style sheet above covers only the
        // plain text around it.
        ui->errorMsg->setText(text.replace(QStringLiteral("red"), QStringLiteral("tomato")));
        ui->summary->setStyleSheet(QStringLiteral("color:lightblue"));
    } else {
        ui->errorMsg->setStyleSheet(QStringLiteral("color:red"));
        ui->errorMsg->setText(text.replace(QStringLiteral("tomato"), QStringLiteral("red")));
        ui->summary->setStyleSheet(QStringLiteral("color:blue"));
    }
}

// Marks the dates as custom once the teacher touches either editor; the shared group then releases
// the lit preset. Dates set by a preset cause none of these events. The event itself is passed on,
// so the editor still handles it.
bool MNimbraAssignmentOptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->startDateTimeEdit || watched == ui->dueDateTimeEdit) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel)
            ui->dueCustom->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

// Runs before exec() returns to the caller, which reads the members filled here; after Cancel they
// keep their defaults. The course IDs are missing because updatePostButton() has kept them
// current.
void MNimbraAssignmentOptionsDlg::on_MNimbraAssignmentOptionsDlg_accepted()
{
    // The box can be checked while greyed out for lack of courses. Dates are stored in that case
    // too, and the posting's toJson() leaves them out.
    if (ui->schedulingGroupBox->isChecked()) {
        startDateTime = ui->startDateTimeEdit->dateTime();
        dueDateTime = ui->dueDateTimeEdit->dateTime();
    } else {
        startDateTime = QDateTime();
        dueDateTime = QDateTime();
    }
    options.content = ui->sameQuestions->isChecked() ? 0 : 1;
    options.scrambleQuestions = ui->scrambleQuestions->isChecked();
    options.scrambleChoices = ui->scrambleChoices->isChecked();
    // The flag comes first, because setChoiceDelay() ignores the value while delayed choices are
    // off.
    options.delayChoices = ui->delayAppearanceOfChoices->isChecked();
    if (options.delayChoices)
        options.setChoiceDelay(ui->choiceDelay->value());
    options.askAdditionalQuestions = ui->askAdditionalQuestions->isChecked();
    // Stored even when additional questions are off; the options' toJson() writes the percentage
    // only beside its flag.
    options.percentRequired = std::clamp(ui->percentRequired->value(), 1, 100);
    options.hideAnswers = ui->hideAnswers->isChecked();
}
