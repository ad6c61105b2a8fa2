#pragma once

#include <memory>
#include <vector>

class QDialog;
class QDialogButtonBox;
class ZvWidget;

// Every form dialog names its three buttons in its form tree: "buttonBox_ok",
// "buttonBox_cancel" and "buttonBox_restore" (the last only a name, so trees match).
std::vector<std::unique_ptr<ZvWidget>> makeDialogButtonNodes();

// The dialog's OK and Cancel row, named "buttonBox": its buttons bound to the first two
// nodes, OK accepting the dialog and Cancel rejecting it. The dialog owns the row.
QDialogButtonBox* makeOkCancelButtons(QDialog* dialog, const std::vector<std::unique_ptr<ZvWidget>>& nodes);
