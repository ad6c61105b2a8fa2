#pragma once

#include <QtWidgets/QApplication>
#include <functional>

// The application object: its one addition is that an exception escaping an event handler
// is logged and the program goes on, instead of ending with the teacher's work unsaved.
class ZavoApplication : public QApplication
{
    Q_OBJECT
public:
    ZavoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs a delivery; an exception that escapes it becomes a critical message, the
    // fault hook runs (the main window offers to save once) and the event counts as not
    // handled.
    static bool deliverGuarded(const std::function<bool()>& deliver);
    // Set by the entry once the main window exists.
    static std::function<void()> faultHook;
};
