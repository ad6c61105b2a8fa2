#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>

class MExpQuestion;
class MGenerator;
struct MSampleRun;

// Makes an options dialog's sample questions on the thread pool, on a copy of the question
// set that the caller made on the GUI thread with the dialog's current options. The GUI
// thread never waits for the run: each question arrives through sampleMade, one by one, and
// the end through finished. Starting again or destroying the maker abandons the run in progress: it
// waits for the question being made, which reads the set's document, and the worker drops
// that question with the copy.
class MSampleMaker : public QObject
{
    Q_OBJECT
public:
    explicit MSampleMaker(QObject* parent = nullptr);
    ~MSampleMaker() override;

    // paneWidth (twips, 0 for none) holds the samples to the pane that shows them: their
    // words and answers wrap there instead of at the page's width, and only figures are left
    // to scale.
    void start(std::unique_ptr<MGenerator> copy, int count, int paneWidth = 0);
    void cancel();
    bool isRunning() const { return m_run != nullptr; }

signals:
    // The receiver owns the question; slots count from 0.
    void sampleMade(int slot, MExpQuestion* question);
    // made questions arrived; directions are the copy's generated directions at the end.
    void finished(int made, const QString& directions);

private:
    // Takes what the current run made so far; the workers wake it through the event queue.
    Q_INVOKABLE void deliverMade();

    std::shared_ptr<MSampleRun> m_run; // the run whose questions are still wanted
};
