#include "app/services/DialogSeams.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

// QDialog::exec is named with its class so that a dialog whose exec goes through this seam
// does not come back into its own override.
std::function<int(QDialog*)> DialogSeams::exec = [](QDialog* dialog) { return dialog->QDialog::exec(); };

std::function<void(QWidget*, int, const QString&, const QString&)> DialogSeams::message =
    [](QWidget* parent, int icon, const QString& title, const QString& text) {
        QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok, parent);
        box.exec();
    };

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> DialogSeams::openFileName =
    [](QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    };

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> DialogSeams::saveFileName =
    [](QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    };
