#pragma once

class QMessageBox;
class QString;

// The message and question boxes through which the assignment document speaks, the
// read-only notice and the read-only set's notice dialog; start-up installs them.
void installDocumentPromptBoxes();

// Builds a box of the document, parented to the main window: a warning or information box
// with one OK button, or a question with Yes and No and no default button. Exposed so tests
// can check a box without running it.
QMessageBox* makeDocumentMessageBox(int kind, const QString& title, const QString& text);
QMessageBox* makeDocumentQuestionBox(const QString& title, const QString& text);
