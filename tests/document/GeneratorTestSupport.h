#pragma once

#include "document/MModernGenerator.h"
#include "document/MQueryOptions.h"
#include <QtCore/QList>
#include <QtCore/QObject>
#include <atomic>
#include <functional>

class MGeneratorThreadController;

namespace zvtest {

// Stands in for a topic's options dialog: it answers exec with a preset result.
class SumOptions : public MQueryOptions
{
public:
    SumOptions();
    ~SumOptions() override;
    int exec() override { return answer ? answer(*this) : result; }
    QString windowTitle() const override { return QStringLiteral("Sums"); }

    int result = 0;
    static std::atomic<int> made;
    // When set, answers every dialog in place of its preset result (GUI thread only).
    static std::function<int(SumOptions& dialog)> answer;
};

// A small topic built on the real bases: "a + b" with a and b drawn from [low, high],
// the sum as answer, the sums off by one as candidate wrong answers. Behaviour switches
// the build into failing for good or into repeating one question.
class SumGenerator : public MModernGenerator<SumOptions>
{
    ZV_DECLARE_SERIAL(SumGenerator)

public:
    enum Behaviour : int
    {
        Normal = 0,
        NeverSucceeds = 1,
        // Drops a repeat of a held question before its (counted) expensive part, as topics do.
        DropsHeldRepeats = 2
    };

    SumGenerator();
    void Serialize(CArchive& ar) override;
    void optionsToDialog() override;
    void optionsFromDialog() override;
    void buildQuestion(bool answerOnly) override;
    void setDirections() override;

    int low = 1;
    int high = 60;
    int behaviour = Normal;
    // Builds of a set that drops held repeats (DropsHeldRepeats) that went past the repeat
    // test, over every copy.
    static std::atomic<int> fullBuilds;
};

// Signals of a run, received on the test's thread through queued connections.
struct RunLog
{
    // Receives the signals; destroying it drops any still queued.
    QObject receiver;
    QList<std::pair<int, int>> progress;
    QList<std::pair<int, int>> finished;
};
void recordRun(MGeneratorThreadController& controller, RunLog& log);
// Processes events until `finished` has been received count times or the time is up.
bool waitForFinished(const RunLog& log, int count, int timeoutMs);

} // namespace zvtest

#include "core/util/MGlobalObject.h"

namespace zvtest {
// Puts the preferences back as they were when the test ends.
class SettingsGuard
{
public:
    SettingsGuard() : m_saved(theGlobalObject.preferences) {}
    ~SettingsGuard() { theGlobalObject.preferences = m_saved; }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

private:
    MPreferences m_saved;
};
} // namespace zvtest
