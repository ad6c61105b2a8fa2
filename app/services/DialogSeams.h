#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class QDialog;
class QPrinter;
class QWidget;

// Everything that waits for the user goes through these, so tests answer dialogs without
// blocking: they replace a seam for the length of a test (ScopedSeam) and put it back.
struct DialogSeams
{
    // Runs a dialog modally and gives its result; by default QDialog::exec.
    static std::function<int(QDialog*)> exec;
    // A message box with one OK button: icon 1 information, 2 warning, 3 critical.
    static std::function<void(QWidget* parent, int icon, const QString& title, const QString& text)> message;
    // File choosers: the chosen path, empty when cancelled. The open choosers take a typed
    // name that names no file, but does with an extension of the chosen filter, as that file
    // (OpenFileChooser).
    static std::function<QString(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)>
        openFileName;
    static std::function<QString(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)>
        saveFileName;
    // The save chooser for a file of one kind: a name without the kind's extension (a bare
    // "day1" typed by the teacher) gets it, since nothing else would add it here. When the
    // name so made is taken, the teacher is asked before it is replaced; empty when cancelled
    // or refused. The extension is given without its dot.
    static QString saveFileNameWithSuffix(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, const QString& suffix);
    // The open chooser for a file of one kind: a name that names no file but does with the
    // kind's extension (a bare "day1" typed for day1.zv-qg6) means that file, as the save
    // chooser would have named it. The extension is given without its dot.
    static QString openFileNameWithSuffix(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, const QString& suffix);
    // Several files to open, typed names taken as the open chooser takes one; empty when
    // cancelled.
    static std::function<QStringList(
        QWidget* parent, const QString& caption, const QString& dir, const QString& filter)>
        openFileNames;
    // A question box with Yes and No, No the default; true for Yes.
    static std::function<bool(QWidget* parent, const QString& title, const QString& text)> askYesNo;
    // The platform print dialog over the printer. A page count above 0 offers pages 1 to
    // that count; 0 switches the page range off. True when accepted; the printer then holds
    // the chosen range (fromPage and toPage, 0 for all).
    static std::function<bool(QWidget* parent, QPrinter* printer, int pageCount)> printDialog;
    // The platform page setup dialog over the printer; true when accepted, the printer then
    // holding the chosen page layout.
    static std::function<bool(QWidget* parent, QPrinter* printer)> pageSetupDialog;
};

// Replaces a seam until the end of the scope.
template <class F> class ScopedSeam
{
public:
    ScopedSeam(F& seam, F replacement) : m_seam(seam), m_saved(seam) { m_seam = std::move(replacement); }
    ~ScopedSeam() { m_seam = std::move(m_saved); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    F& m_seam;
    F m_saved;
};
