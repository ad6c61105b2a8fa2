#pragma once

#include <QtCore/QStringList>

class MExpQuestion;

// How a question reads once printed: with its answers shown in context, in one column and in
// two, and as the picture "Export to clipboard as bitmap" copies. Each returns the faults
// found, one text each; the question's layout is measured again, its content is untouched.
namespace zvtest {

// In free response with its answer shown, at each column count: no ink right of the column
// the page gives the question.
QStringList answerInContextColumnFaults(MExpQuestion& question);

// The copied picture (at 100 %, every format the same): an opaque ground in the bitmap, the
// PNG and the image data, ink clear of the picture's border, and the size of the question's
// printed form.
QStringList exportedPictureFaults(MExpQuestion& question);

} // namespace zvtest
