/*
 * Defines the virtual destructor through which a dialog held as MQueryOptions is destroyed.
 */
#include "document/MQueryOptions.h"

MQueryOptions::~MQueryOptions() = default;
