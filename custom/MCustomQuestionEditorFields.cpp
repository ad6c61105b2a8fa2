/*
 * Gives the virtual destructor its one definition, defaulted and out of line.
 */
#include "custom/MCustomQuestionEditorFields.h"

MCustomQuestionEditorFields::~MCustomQuestionEditorFields() = default;
