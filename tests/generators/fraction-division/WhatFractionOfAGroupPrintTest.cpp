#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/assignment/MDocument.h"
#include "generators/fraction-division/MFractionDivisionWhatFractionOfAGroupGenerator.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

using WhatFractionOfAGroupPrint = zvtest::FileWindowTest;

// A set of three with the given settings, added to the document as an accepted dialog adds it.
void appendWhatFractionSet(const WhatFractionOfAGroupFields& fields, bool multipleChoice)
{
    auto* set = new MFractionDivisionWhatFractionOfAGroupGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    zvtest::appendGeneratedSet(set, 3);
}

// Sets with each diagram under each provide, the equations and each wording, printed with
// the answers in context to a PDF and to pictures beside the test program for a person to
// look at: diagrams under their questions, answer parts and equations red, nothing cut off.
TEST_F(WhatFractionOfAGroupPrint, SetsPrintWithTheirDiagramsAndAnswers)
{
    MainWindow window;
    zvSrand(714);
    appendWhatFractionSet({ 1, 1, 0, 2, 1, 0, 0, 0, 0 }, false); // tape, work area, word problems
    appendWhatFractionSet({ 0, 0, 0, 0, 1, 0, 0, 0, 1 }, false); // tape, nothing, up to 20 boxes
    appendWhatFractionSet({ 0, 0, 1, 0, 1, 0, 0, 1, 1 }, false); // tape, nothing, two fractions
    appendWhatFractionSet({ 2, 1, 1, 2, 1, 1, 0, 1, 0 }, false); // tape, full, improper whole
    appendWhatFractionSet({ 1, 0, 0, 0, 2, 0, 0, 0, 1 }, false); // double line, work area
    appendWhatFractionSet({ 2, 0, 0, 2, 2, 0, 1, 1, 1 }, true);  // double line, full, multiple choice
    appendWhatFractionSet({ 1, 1, 1, 1, 0, 0, 0, 0, 0 }, false); // equations only
    appendWhatFractionSet({ 1, 0, 0, 3, 0, 0, 0, 1, 1 }, false); // bare quotients

    const QString text = zvtest::printedText(window, 0, 2, QStringLiteral("generators-what-fraction-of-a-whole-page"));
    EXPECT_TRUE(text.contains(QStringLiteral("complete the tape diagram, and then solve.")));
    EXPECT_TRUE(text.contains(QStringLiteral("A double number line is provided.")));
    EXPECT_TRUE(text.contains(QStringLiteral("What fraction of")));
}

} // namespace
