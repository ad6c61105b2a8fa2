#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QFileDialog>

// The chooser of Open and Merge. Qt's own chooser refuses a typed name that names no file
// ("File not found") before its caller sees the name, so a name typed without its extension
// ("day1" for day1.zv-qg6, as Save As wrote it, or "week 2.5" for week 2.5.zv-qg6) is taken
// here: a name that names nothing, but does with an extension of the chosen filter, means
// that file, for Enter and for the Open button alike. Every other name (a file, a folder,
// "..", nothing with any extension) is left to Qt, which opens, enters or refuses it as
// before.
//
// It has no Q_OBJECT on purpose: a subclass with one never gets the platform's own chooser,
// and where there is one it stays what Open shows.
class OpenFileChooser : public QFileDialog
{
public:
    OpenFileChooser(QWidget* parent, const QString& caption, const QString& dir, const QString& filter, FileMode mode);

    // Runs a chooser modally; the chosen files, empty when cancelled.
    static QStringList choose(
        QWidget* parent, const QString& caption, const QString& dir, const QString& filter, FileMode mode);

    // The files chosen when the chooser was accepted.
    QStringList chosenFiles() const;

    void accept() override;

private:
    // The names Qt's own check would look at (the rows selected in the list, or else the
    // names in the name box, each a full path in the listed folder), each that names nothing
    // but does with an extension of the chosen filter replaced by that file.
    struct Names
    {
        QStringList paths;
        bool taken = false; // a name was replaced
        QString missing; // the first that names nothing either way
    };
    Names namesToOpen() const;
    // True when a name is taken with an extension and every name then names a file.
    static bool allTakenFiles(const Names& names);
    // Qt's Open button is off for a name that names no file; it comes on for one taken here.
    void offerTakenNames();
    // The path with the first extension of the chosen filter that makes it a file, or
    // nothing; a pattern with a wildcard after its dot ("*.*") names no extension.
    QString withFilterExtension(const QString& path) const;

    // Set only when a typed name was taken with an extension; Qt's own selection otherwise.
    QStringList m_taken;
};
