#pragma once

#include "core/util/ZQtColorScheme.h"
#include "services/classroom/MNimbraAssignmentOptions.h"
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <functional>
#include <memory>

class MNimbraCourse;
class MNimbraCourseListWidget;
class QCheckBox;
class QDateTimeEdit;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// "Post Assignment": how questions vary between students, extra questions, delays and
// hidden answers; the target courses and the start and due dates. Post is enabled only
// when the dates suit every chosen course.
class MNimbraAssignmentOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit MNimbraAssignmentOptionsDlg(QWidget* parent);
    ~MNimbraAssignmentOptionsDlg() override;

    // False when no set of the assignment can make more questions.
    void setAdditionalQuestionsAvailable(bool available);

    // The results, read after an accepted exec.
    QDateTime startDateTime; // invalid when scheduling is off
    QDateTime dueDateTime;
    MNimbraAssignmentOptions options;
    // The chosen courses by ID: the course records belong to the service client, whose
    // refresh of its list deletes them, so the dialog never holds on to them.
    QStringList selectedCourseIds;

    struct Form; // the child widgets, owned by the widget tree
    const Form& form() const { return *ui; }
    QPushButton* nextButton = nullptr; // owned by the button box
    QPushButton* postButton = nullptr; // owned by the button box
    QString errorDetails;

    // The due times of the presets at the moment now, always after it: tomorrow at 22:00, and
    // the coming Friday at 22:00 (today's while it is Friday before 22:00).
    static QDateTime dueTomorrowAfter(const QDateTime& now);
    static QDateTime dueFridayAfter(const QDateTime& now);
    // The presets' "now"; tests set the day and hour.
    static std::function<QDateTime()> clock;

public slots:
    void on_MNimbraAssignmentOptionsDlg_accepted();
    void updateNextBackButton();
    void selectedCoursesChanged();
    void nextBackButtonClicked();
    void updatePostButton();
    void on_errorMsg_linkActivated(const QString& link);
    void on_dueIn30Min_clicked();
    void on_dueTomorrow_clicked();
    void on_dueFriday_clicked();
    void updateColors(ZQt::ColorScheme scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPresetDates(const QDateTime& start, const QDateTime& due);
    void buildForm();
    QList<MNimbraCourse*> currentCourses() const;

    std::unique_ptr<Form> ui;
};

struct MNimbraAssignmentOptionsDlg::Form
{
    QTabWidget* tabWidget = nullptr;
    QRadioButton* sameQuestions = nullptr;
    QCheckBox* scrambleQuestions = nullptr;
    QCheckBox* scrambleChoices = nullptr;
    QRadioButton* differentQuestions = nullptr;
    QGroupBox* groupBoxAdditionalQuestions = nullptr;
    QCheckBox* askAdditionalQuestions = nullptr;
    QSpinBox* percentRequired = nullptr;
    QLabel* labelPercent = nullptr;
    QCheckBox* delayAppearanceOfChoices = nullptr;
    QSpinBox* choiceDelay = nullptr;
    QCheckBox* hideAnswers = nullptr;
    MNimbraCourseListWidget* coursesWidget = nullptr;
    QGroupBox* schedulingGroupBox = nullptr;
    QPushButton* dueIn30Min = nullptr;
    QPushButton* dueTomorrow = nullptr;
    QPushButton* dueFriday = nullptr;
    QPushButton* dueCustom = nullptr;
    QDateTimeEdit* startDateTimeEdit = nullptr;
    QDateTimeEdit* dueDateTimeEdit = nullptr;
    QLabel* errorMsg = nullptr;
    QLabel* summary = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
