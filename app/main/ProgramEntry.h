#pragma once

class QApplication;

// The program's start-up and end on an application object that already exists: the
// translation, the application state, the random seed, the main window and the event loop.
// Returns the event loop's exit code.
int runProgram(QApplication& application);
