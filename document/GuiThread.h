#pragma once

#include <functional>

// Widgets live on the GUI thread only. Code that would create or touch one asks first;
// a call from any other thread is a programming fault reported through the handler.
bool isGuiThread();
// True on the GUI thread; otherwise reports the fault (what: the operation) and gives false.
bool requireGuiThread(const char* what);

// The default handler stops the program (qFatal); tests install one that records.
// Returns the previous handler.
using ThreadAffinityHandler = std::function<void(const char* what)>;
ThreadAffinityHandler setThreadAffinityHandler(ThreadAffinityHandler handler);
