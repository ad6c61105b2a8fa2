/*
 * Shows the client's courses through a chain of model, sort and filter proxy and table view, and
 * lets the user refresh the list or add a course. Both requests are answered later by a client
 * signal, so the selected IDs and a failure text are stored when the request is made and used in
 * courseListGotUpdated. Selections are carried over as IDs because the course pointers do not
 * survive a change of the client's list. View indexes belong to the proxy and are mapped before
 * they reach the model.
 */
#include "services/classroom/MNimbraCourseListWidget.h"

#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/ColorSchemeWatch.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "services/classroom/MNimbraAddCourseDlg.h"
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

int MNimbraCourseListWidget::noticeMs = 8000;

MNimbraCourseListWidget::MNimbraCourseListWidget(MNimbraInterface& client, QWidget* parent)
    : QWidget(parent)
    , m_client(client)
    , m_model(client.courseList)
    , m_createIcon(QStringLiteral(":/res/Toolbar/Create Course.svg"))
    , m_refreshIcon(QStringLiteral(":/res/Toolbar/Refresh.svg"))
    , m_createIconDark(QStringLiteral(":/res/Toolbar/Create Course Dark.svg"))
    , m_refreshIconDark(QStringLiteral(":/res/Toolbar/Refresh Dark.svg"))
    , m_watcher(this, this)
{
    setObjectName(QStringLiteral("MNimbraCourseListWidget"));
    resize(400, 300);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setPlaceholderText(tr("Filter"));
    m_filter->setAccessibleName(tr("Course"));
    horizontalLayout->addWidget(m_filter);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setMinimumSize(90, 0);
    m_notice->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(m_notice);
    m_addFirstClassLabel = new QLabel(this);
    m_addFirstClassLabel->setObjectName(QStringLiteral("addFirstClassLabel"));
    m_addFirstClassLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_addFirstClassLabel->setText(
        QStringLiteral("<a href=\"1\">%1</a>&nbsp;&nbsp;&nbsp;\u2192&nbsp;&nbsp;").arg(tr("Create your first course")));
    m_addFirstClassLabel->setAccessibleName(tr("Create your first course"));
    horizontalLayout->addWidget(m_addFirstClassLabel);
    m_newCourseButton = new QToolButton(this);
    m_newCourseButton->setObjectName(QStringLiteral("newCourseButton"));
    m_newCourseButton->setToolTip(tr("Create a new course..."));
    m_newCourseButton->setAccessibleName(tr("Create a new course"));
    horizontalLayout->addWidget(m_newCourseButton);
    m_refreshButton = new QToolButton(this);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setToolTip(tr("Refresh"));
    m_refreshButton->setAccessibleName(tr("Refresh"));
    horizontalLayout->addWidget(m_refreshButton);
    verticalLayout->addLayout(horizontalLayout);

    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setTabKeyNavigation(false);
    m_tableView->horizontalHeader()->setHighlightSections(false);
    m_tableView->setAccessibleName(tr("Courses"));
    verticalLayout->addWidget(m_tableView);
    // Connects on_refreshButton_clicked, on_newCourseButton_clicked and on_filter_textChanged by
    // object name. The children must already exist and carry exactly these names; renaming one
    // without its slot silently breaks the connection.
    QMetaObject::connectSlotsByName(this);

    m_proxy.setSourceModel(&m_model);
    // Sorting on the raw values keeps dates chronological; their displayed text would sort by its
    // first characters.
    m_proxy.setSortRole(Qt::UserRole);
    m_tableView->setModel(&m_proxy);
    m_tableView->setSortingEnabled(true);
    m_tableView->sortByColumn(1, Qt::AscendingOrder);
    m_tableView->setCornerButtonEnabled(false);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);

    const QFont font = QApplication::font("QLabel");
    const QFontMetrics metrics(font);
    m_tableView->verticalHeader()->setDefaultSectionSize(metrics.height() + 7);
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setFont(font);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    // The widths are measured from sample texts in the label font, so the columns follow the
    // user's font size. Each gets 10 extra pixels, which is the 30 in m_datesAndStatusWidth: with
    // a = 80, b = 95 and c = 40 the three columns take 245.
    const int a = metrics.horizontalAdvance(QStringLiteral("12/22/2020 **"));
    const int b = metrics.horizontalAdvance(QStringLiteral("Expiration Date"));
    const int c = metrics.horizontalAdvance(QStringLiteral("Future"));
    m_tableView->setColumnWidth(1, a + 10);
    m_tableView->setColumnWidth(2, b + 10);
    m_tableView->setColumnWidth(3, c + 10);
    m_datesAndStatusWidth = a + b + c + 30;
    m_tableView->setColumnWidth(0, std::max(40, m_tableView->horizontalHeader()->length() - m_datesAndStatusWidth));

    updateTopControls();
    updateColors();
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, &MNimbraCourseListWidget::updateColors);

    connect(&m_client, &MNimbraInterface::doneUpdateCourseList, this, &MNimbraCourseListWidget::courseListGotUpdated);
    connect(&m_client, &MNimbraInterface::doneAddCourse, this, &MNimbraCourseListWidget::courseListGotUpdated);
    connect(&m_client, &MNimbraInterface::coursesCleared, this, &MNimbraCourseListWidget::courseListCleared);
    // The view gets a new selection model in setModel, so this connection has to come after that
    // call.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &MNimbraCourseListWidget::selectionChanged);
    // A changed filter can remove selected rows from the proxy, so listeners are told to read the
    // selection again. The slot that applies the filter was connected earlier and therefore runs
    // first, and listeners see the filtered state.
    connect(m_filter, &QLineEdit::textChanged, this, &MNimbraCourseListWidget::selectionChanged);
    connect(m_addFirstClassLabel, &QLabel::linkActivated, this, &MNimbraCourseListWidget::on_newCourseButton_clicked);
    // A label takes no keyboard focus by default. With focus and the event filter, the link can be
    // reached with Tab and activated from the keyboard like a button.
    m_addFirstClassLabel->setFocusPolicy(Qt::StrongFocus);
    m_addFirstClassLabel->installEventFilter(this);

    // 1440 minutes are one day. The request is made last, when the table, the model and the
    // client's signals are all set up for the answer.
    if (m_client.courseList.minutesSinceUpdate() > 1440)
        on_refreshButton_clicked();
}

QList<MNimbraCourse*> MNimbraCourseListWidget::selectedCourses() const
{
    QList<MNimbraCourse*> courses;
    // The rows come from the proxy, in sorted and filtered order, and courseAt expects the model's
    // row. Without the mapping, proxy row 0 would return the first course of the client's list
    // instead of the first one displayed.
    for (const QModelIndex& index : m_tableView->selectionModel()->selectedRows(0))
        if (MNimbraCourse* course = m_model.courseAt(m_proxy.mapToSource(index).row()))
            courses.append(course);
    return courses;
}

QStringList MNimbraCourseListWidget::selectedCourseIds() const
{
    QStringList ids;
    for (const MNimbraCourse* course : selectedCourses())
        ids.append(course->courseId);
    return ids;
}

void MNimbraCourseListWidget::on_refreshButton_clicked()
{
    // The table stays disabled while the request runs; courseListGotUpdated enables it again after
    // success and failure alike.
    m_tableView->setEnabled(false);
    // The IDs are read while the current records still exist, since the answer may replace them.
    m_reselectIds = selectedCourseIds();
    m_client.requestCourseList();
    m_failureText = tr("Refresh failed");
    m_notice->clear();
}

void MNimbraCourseListWidget::on_newCourseButton_clicked()
{
    MNimbraAddCourseDlg dialog(m_client.courseList, this);
    // Cancelling leaves the remembered selection, the failure text and the notice untouched.
    if (DialogSeams::exec(&dialog) != QDialog::Accepted)
        return;
    m_reselectIds = selectedCourseIds();
    m_client.addCourse(dialog.title, dialog.startDate, dialog.cloneFrom, dialog.numSemesters);
    m_failureText = tr("Add course failed");
    m_notice->clear();
}

bool MNimbraCourseListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_addFirstClassLabel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter on the number pad are separate key codes. Returning true ends the event
        // here, so that the key does not also reach the label or a default button of the dialog
        // around it.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_newCourseButton_clicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keeps the title column in step with the widget's width but never below 40 pixels. At a width of
// 600, with 245 for the other columns and a frame of 1, the title gets 600 - 245 - 2 - 24 = 329.
void MNimbraCourseListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The title takes what the dates and the status leave of the width (the table spans it).
    m_tableView->setColumnWidth(
        0, std::max(40, event->size().width() - m_datesAndStatusWidth - 2 * m_tableView->frameWidth() - 24));
}

// The text is matched literally anywhere in the title, so characters such as "+" or "(" need no
// escaping, and an empty text lets all rows through.
void MNimbraCourseListWidget::on_filter_textChanged(const QString& text)
{
    m_proxy.setFilterKeyColumn(0);
    m_proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy.setFilterFixedString(text);
}

// Answers both a refresh and an added course. On success the rows are reloaded and the remembered
// courses selected again; on failure the model and selection stay as they were and the notice
// shows the text stored with the request.
void MNimbraCourseListWidget::courseListGotUpdated(bool success)
{
    m_tableView->setEnabled(true);
    if (success) {
        // The reload comes first, because the lookups below must find the new records and their
        // rows.
        m_model.reload();
        QItemSelectionModel* selection = m_tableView->selectionModel();
        selection->clear();
        QItemSelection reselect;
        for (const QString& id : m_reselectIds) {
            // A course that is gone, or that the filter hides, gives an invalid index and is
            // skipped. With A and B remembered and B deleted, only A is selected again.
            const QModelIndex index = m_proxy.mapFromSource(m_model.indexForCourseId(id));
            if (index.isValid())
                reselect.merge(QItemSelection(index, index), QItemSelectionModel::Select);
        }
        // The rows are collected first and selected in one call, so listeners are not notified
        // once per course. The Rows flag widens each column 0 cell to its full row, which
        // selectedRows needs to report it.
        selection->select(reselect, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_tableView->setFocus(Qt::OtherFocusReason);
    } else {
        m_notice->setText(m_failureText);
        // Passing this as the context drops the timer when the widget is destroyed first. The
        // controls are updated again because an emptied notice has to disappear while there are no
        // courses.
        QTimer::singleShot(noticeMs, this, [this] {
            m_notice->clear();
            updateTopControls();
        });
    }
    updateTopControls();
}

void MNimbraCourseListWidget::courseListCleared()
{
    // The records are gone: nothing may point at them, and whoever reads the selection must
    // hear that it is empty now.
    m_reselectIds.clear();
    // A model reset empties the selection model without any signal, so clearing it afterwards
    // finds nothing to report. That is why selectionChanged is emitted by hand at the end.
    m_model.reload();
    m_tableView->selectionModel()->clear();
    updateTopControls();
    emit selectionChanged();
}

void MNimbraCourseListWidget::updateTopControls()
{
    // The model is counted and not the proxy: a filter that matches nothing must not hide the
    // filter field, or the user could not undo it.
    const bool any = m_model.rowCount() > 0;
    m_addFirstClassLabel->setVisible(!any);
    m_filter->setVisible(any);
    // A failure is shown also while there is no course, so that it is never silent.
    m_notice->setVisible(any || !m_notice->text().isEmpty());
}

// Runs once from the constructor and then on each palette change, since the icons and the notice
// colour are picked for one scheme and do not adapt by themselves.
void MNimbraCourseListWidget::updateColors()
{
    refreshLabelText(m_addFirstClassLabel);
    const bool dark = theGlobalObject.isDarkScheme();
    m_notice->setStyleSheet(dark ? QStringLiteral("color:tomato") : QStringLiteral("color:red"));
    m_newCourseButton->setIcon(dark ? m_createIconDark : m_createIcon);
    m_refreshButton->setIcon(dark ? m_refreshIconDark : m_refreshIcon);
    m_tableView->setStyleSheet(QStringLiteral("QTableView::item:selected{ background-color: palette(highlight); };"));
}
