#pragma once

class QApplication;

// The program's start-up and end on an application object that already exists: the
// translation, the application state, the random seed, the main window and the event loop.
// Returns the event loop's exit code.
int runProgram(QApplication& application);

// The start-up steps that the main window's first picture does not need, run by
// runProgram once the window has painted: the network access manager with its proxy, the
// stored sign-in (read from the keyring), the network lines of the log (which load the TLS
// back-end) and the image writers' warm-up.
void finishProgramStartup();
