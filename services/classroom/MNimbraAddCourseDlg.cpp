/*
 * Builds a form for a new course and turns the accepted entries into plain result fields. The
 * constructor creates and names the widgets, binds the on_ slots through those names, sets ranges
 * and defaults, and only then connects the updates of the summary line. Start date and duration
 * feed that line while the user edits; the result fields are filled when the dialog is accepted,
 * so after a cancel they hold nothing from the form.
 */
#include "services/classroom/MNimbraAddCourseDlg.h"

#include "app/online/classroom/MNimbraCourseList.h"
#include "core/util/MGlobalObject.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

// One semester: 182 days of 24 hours, counted in exact time from local midnight.
constexpr qint64 kSemesterMs = 15724800000;

// A labelled row: label, a small expanding spacer, then the field, the field twice as wide.
QHBoxLayout* addCourseRow(const char* name, QLabel* label, QWidget* field)
{
    // Created without a parent; the caller's addLayout takes ownership.
    auto* row = new QHBoxLayout();
    row->setObjectName(QLatin1String(name));
    row->addWidget(label);
    row->addItem(new QSpacerItem(10, 5, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(field);
    row->setStretch(1, 1);
    row->setStretch(2, 2);
    return row;
}

} // namespace

MNimbraAddCourseDlg::MNimbraAddCourseDlg(const MNimbraCourseList& courses, QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_watcher(this, this)
{
    setObjectName(QStringLiteral("MNimbraAddCourseDlg"));
    resize(302, 196);
    setWindowTitle(tr("Create New Course"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* rows = new QVBoxLayout();
    rows->setObjectName(QStringLiteral("verticalLayout"));

    auto* titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setPlaceholderText(tr("Title"));
    titleRow->addWidget(m_title);
    rows->addLayout(titleRow);

    auto* startLabel = new QLabel(tr("Start Date:"), this);
    startLabel->setObjectName(QStringLiteral("label"));
    m_startDate = new QDateEdit(this);
    m_startDate->setObjectName(QStringLiteral("startDate"));
    m_startDate->setCalendarPopup(true);
    rows->addLayout(addCourseRow("horizontalLayout", startLabel, m_startDate));

    auto* durationLabel = new QLabel(tr("Duration:"), this);
    durationLabel->setObjectName(QStringLiteral("label_3"));
    m_duration = new QComboBox(this);
    m_duration->setObjectName(QStringLiteral("duration"));
    // The entries stand in order of length, because index plus one is read as the number of
    // semesters, both for the summary and for the result.
    m_duration->addItem(tr("One semester (26 weeks)"));
    m_duration->addItem(tr("Two semesters (52 weeks)"));
    rows->addLayout(addCourseRow("horizontalLayout_2", durationLabel, m_duration));

    m_cloneLabel = new QLabel(tr("Clone from:"), this);
    m_cloneLabel->setObjectName(QStringLiteral("cloneLabel"));
    m_cloneComboBox = new QComboBox(this);
    m_cloneComboBox->setObjectName(QStringLiteral("cloneComboBox"));
    // Must stay at index 0, which the accepted handler reads as no course to clone.
    m_cloneComboBox->addItem(tr("None"));
    rows->addLayout(addCourseRow("horizontalLayout_3", m_cloneLabel, m_cloneComboBox));
    outer->addLayout(rows);

    outer->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_summaryLabel = new QLabel(tr("Course good through 12/22/22.  Requires 2 seats/student."), this);
    m_summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    outer->addWidget(m_summaryLabel);
    outer->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttonBox);
    m_ok = buttonBox->button(QDialogButtonBox::Ok);
    // Matches on_<object name>_<signal> slots to the children and to the dialog itself, so it has
    // to follow the naming of the widgets. Renaming "title" or the dialog would silently cut off
    // the OK button's updates or the filling of the results.
    QMetaObject::connectSlotsByName(this);

    // Read once, so that the range and the default agree even if midnight passes in between.
    const QDate today = QDate::currentDate();
    m_startDate->setMinimumDate(today);
    m_startDate->setMaximumDate(today.addYears(1));
    m_startDate->setDate(today);
    // The title starts empty and textChanged has not fired yet, so the initial state is set by
    // hand.
    m_ok->setEnabled(false);
    // Later summaries are shorter than this placeholder and never narrow the dialog.
    m_summaryLabel->setMinimumWidth(m_summaryLabel->sizeHint().width());

    const QList<MNimbraCourse*> cloneable = courses.cloneableCourses();
    if (cloneable.isEmpty()) {
        m_cloneLabel->setEnabled(false);
        m_cloneComboBox->setEnabled(false);
    }
    // The course id travels as item data, which keeps courses with equal titles apart.
    for (const MNimbraCourse* course : cloneable)
        m_cloneComboBox->addItem(course->title, course->courseId);
    // Comes after the course titles and the summary's minimum width, as both can enlarge the size
    // hint.
    resize(sizeHint());

    // Connected after the widgets are filled, so addItem and setDate above do not trigger updates;
    // the direct call below replaces the placeholder once.
    connect(m_duration, &QComboBox::currentIndexChanged, this, &MNimbraAddCourseDlg::updateDurationText);
    connect(m_startDate, &QDateEdit::dateChanged, this, &MNimbraAddCourseDlg::updateDurationText);
    updateDurationText();
    setColors();
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, &MNimbraAddCourseDlg::setColors);
}

void MNimbraAddCourseDlg::on_title_textChanged(const QString& text)
{
    // Runs on each change, so clearing the field disables OK again.
    m_ok->setEnabled(!text.isEmpty());
}

void MNimbraAddCourseDlg::updateDurationText()
{
    const int semesters = m_duration->currentIndex() + 1;
    // The day taken off makes the end the last day covered: one semester from 1 March reaches 30
    // August after 182 days and shows 8/29, if no clock change shifts the hour. The constant's
    // 64-bit type matters, as even one semester in milliseconds exceeds an int.
    const QDateTime end = m_startDate->date().startOfDay().addMSecs(semesters * kSemesterMs).addDays(-1);
    const QString seats = semesters == 1 ? QStringLiteral("1 seat/student") : QStringLiteral("2 seats/student");
    m_summaryLabel->setText(
        tr("Course good through %1.  Requires %2.").arg(end.toString(QStringLiteral("M/d/yy")), seats));
}

// Bound by name to the dialog's own accepted signal, which QDialog emits before exec returns, so a
// caller finds the fields filled by then.
void MNimbraAddCourseDlg::on_MNimbraAddCourseDlg_accepted()
{
    title = m_title->text();
    startDate = m_startDate->date();
    numSemesters = m_duration->currentIndex() + 1;
    // "None" carries no data and gives a null string; other entries give their course id.
    cloneFrom = m_cloneComboBox->currentIndex() == 0 ? QString() : m_cloneComboBox->currentData().toString();
}

// A style sheet colour does not follow the palette, so it is chosen anew at each palette change.
void MNimbraAddCourseDlg::setColors()
{
    m_summaryLabel->setStyleSheet(
        theGlobalObject.isDarkScheme() ? QStringLiteral("color:lightblue") : QStringLiteral("color:blue"));
}
