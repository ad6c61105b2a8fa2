#include "present/MPresentationView.h"

// PLACEHOLDER, to be replaced whole by the regeneration work: new questions like the shown
// ones, and discarding, replacing or adding them. Until then these do nothing.

void MPresentationView::on_actionRegenerate_triggered() { }

void MPresentationView::on_actionDiscard_triggered() { }

void MPresentationView::on_actionReplace_triggered() { }

void MPresentationView::on_actionAdd_triggered() { }
