#pragma once

#include "app/services/MSystemWatcher.h"
#include "app/widgets/MFixedSizeDialog.h"
#include <QtCore/QDate>
#include <QtCore/QString>

class MNimbraCourseList;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Create New Course": title, start date, one or two semesters and, optionally, a course
// whose content the new one copies. It sends nothing: after acceptance it holds the values.
class MNimbraAddCourseDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    // The clone choice offers the list's cloneable courses.
    MNimbraAddCourseDlg(const MNimbraCourseList& courses, QWidget* parent);

    // Set on acceptance.
    QString title;
    QDate startDate;
    int numSemesters = 0; // 1 or 2
    QString cloneFrom; // a course ID; empty for none

public slots:
    void on_MNimbraAddCourseDlg_accepted();
    void on_title_textChanged(const QString& text);
    void updateDurationText();
    void setColors();

private:
    QLineEdit* m_title = nullptr; // child
    QDateEdit* m_startDate = nullptr; // child
    QComboBox* m_duration = nullptr; // child
    QLabel* m_cloneLabel = nullptr; // child
    QComboBox* m_cloneComboBox = nullptr; // child
    QLabel* m_summaryLabel = nullptr; // child
    QPushButton* m_ok = nullptr; // child
    MSystemWatcher m_watcher;
};
