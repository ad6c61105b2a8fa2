#pragma once

#include <functional>

// The entry of the benchmarks that work on the application's document: a widget application
// (offscreen unless the caller chose a platform) with the default preferences. beforeRuns
// goes once the application stands (registering benchmarks that need it, say), afterRuns once
// the runs are over, while the application still stands (to let go of widgets the benchmarks
// kept). Returns main's exit code.
int runDocumentBenchmarks(int argc, char** argv, const std::function<void()>& beforeRuns = {},
                          const std::function<void()>& afterRuns = {});
