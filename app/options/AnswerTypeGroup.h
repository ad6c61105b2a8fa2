#pragma once

#include "app/forms/ZvFormDecl.h"

// The answer-type pair ("freeResponse" / "multipleChoice" in the radio group
// "questionTypeGroup") in the group box "typeGroup": the standard dialog's, and that of any
// dialog that shows the choice without being a standard dialog.
ZvNodeDecl answerTypeGroup();
