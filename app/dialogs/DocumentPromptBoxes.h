#pragma once

class QMessageBox;
class QString;

// The message and question boxes through which the assignment document speaks, its length
// question, the read-only notice, the read-only set's notice dialog and a question's states
// preview; start-up installs them.
void installDocumentPromptBoxes();

// Builds the document's question box, parented to the main window: Yes and No and no default
// button. Exposed so tests can check the box without running it. The document's messages go
// through DialogSeams::message.
QMessageBox* makeDocumentQuestionBox(const QString& title, const QString& text);
