/*
 * Ties showWaitCursor to construction and restoreCursor to destruction, one for one.
 */
#include "app/services/MBusyCursor.h"

#include "app/services/AppServices.h"

MBusyCursor::MBusyCursor() { showWaitCursor(); }

MBusyCursor::~MBusyCursor() { restoreCursor(); }
