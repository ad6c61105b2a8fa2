#pragma once

class CString;

// A set's description in title case: words capitalised, small words kept lower case
// (except at the start) and fixed phrases written as in the table. Safe on any thread.
CString titleCaseDescription(const CString& description);
