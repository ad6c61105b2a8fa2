#pragma once

#include "tests/app/options/TallyTopic.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <gtest/gtest.h>

class QDialog;
class QWidget;

namespace zvtest {

// The window state of freshWindowState for every test, with the log's path at hand.
class FileWindowTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString logPath;
};

// A set of count "a + b" questions with the directions, appended to the document (which
// owns it) and numbered; nobody is notified.
TallyGenerator* appendTallySet(int count, const QString& directions = QStringLiteral("Add these."));

// The heading's version, whether answers show, and per question its set, number, operands,
// space after and format: what a round trip or a restore must give back (the stored form
// also carries the time of saving).
QStringList documentFacts();

// Message boxes shown through the dialog seam, as "title|text", while the recorder lives.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList shown;

private:
    std::function<void(QWidget*, int, const QString&, const QString&)> m_saved;
};

} // namespace zvtest
