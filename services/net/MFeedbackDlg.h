#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QCheckBox;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// "Send Feedback": the teacher's message, optionally behind a block of system information
// and a block of display and font information, goes to the maker as a signed request while
// a progress dialog shows the transfer.
class MFeedbackDlg : public QDialog
{
    Q_OBJECT
public:
    explicit MFeedbackDlg(QWidget* parent);

    // The diagnostics for the boxes as they are now.
    QString diagnosticsText() const;
    QStringList systemInformation() const;
    QStringList fontInformation() const;
    QStringList displayProperties() const;
    QStringList relevantFonts() const;
    QStringList fontReport(const QString& family) const;
    // The line of one screen, counted from 1 among screenCount screens.
    static QString screenLine(
        int screenNumber, int screenCount, const QSize& size, double ratio, double dpi, bool primary);

    // How long the transfer runs before its progress dialog shows; tests shorten it.
    static int progressShowDelayMs;

public slots:
    void on_sendButton_clicked();
    void on_message_textChanged();

private:
    void buildForm();

    // Children of the dialog, owned through the widget tree.
    QTextEdit* m_message = nullptr;
    QCheckBox* m_includeFontInfo = nullptr;
    QCheckBox* m_includeSysInfo = nullptr;
    QTextEdit* m_extraInfo = nullptr;
    QPushButton* m_sendButton = nullptr;
    QVBoxLayout* m_messageBox = nullptr; // owned by the dialog's layout
};

// The identifier of this computer sent with feedback: kept in the settings once made, and
// derived from the system's machine identity by a one-way hash, so the identity itself
// never leaves the computer.
QString feedbackMachineId();
