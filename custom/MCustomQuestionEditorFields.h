#pragma once

#include "custom/MCustomQuestionFields.h"

#include <QtCore/QtGlobal>

// What a custom question set's editor holds for the set: the content being edited and the
// locked mode of a question taken from a topic. The editor derives from its options dialog
// and from this; the set finds it through its options dialog, copies its content in before
// the editor opens and back when it is accepted.
class MCustomQuestionEditorFields
{
public:
    MCustomQuestionEditorFields() = default;
    virtual ~MCustomQuestionEditorFields();
    MCustomQuestionEditorFields(const MCustomQuestionEditorFields&) = delete;
    MCustomQuestionEditorFields& operator=(const MCustomQuestionEditorFields&) = delete;

    // Whether the editor is on screen: questions then made from its content are its samples.
    virtual bool isEditorShown() const = 0;

    MCustomQuestionFields fields;
    // Set only by the set that a topic's question was turned into; not part of the content.
    qint32 locked = 0;
};
