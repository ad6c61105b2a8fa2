#include "custom/CustomQuestionText.h"

#include "core/model/CString.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"

namespace CustomQuestionText {

bool parseTyped(MMathList& out, const CString& text, int width)
{
    if (text.GetLength() > kMaxTypedBytes)
        return false;
    out.setText(text, width, nullptr);
    return !holdsUnreadMath(out);
}

bool holdsUnreadMath(const MMathList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.itemAt(i);
        if (item->isInvalid())
            return true;
        // The parser keeps a bracket group it cannot read as text in its own style.
        if (const MFancyText* fancy = item->fancyText(); fancy && fancy->isUnparsedStyle())
            return true;
        if (const MVerticalList* lines = item->verticalList()) {
            for (int line = 0; line < lines->lineCount(); ++line) {
                if (holdsUnreadMath(*lines->lineAt(line)))
                    return true;
            }
        }
    }
    return false;
}

} // namespace CustomQuestionText
