/*
 * Checks that a topic object created from its registered class name already carries the right
 * identity, before and after a stored record is read into it. Two tables hold the expected values,
 * and the test walks the catalogue's class names, choosing the table for each. Topics on the
 * rebuild loop are asked directly for their kind code and choice source; one-pass topics have to
 * make a question, whose signature is then read. Both paths store a set switched to multiple
 * choice and load it into a second fresh object. Final loops go the other way, from the tables to
 * the registry, so a row whose class is not registered also fails.
 */
#include "app/catalogue/TopicCatalogue.h"
#include "core/model/CObject.h"
#include "core/model/RuntimeClassRegistry.h"
#include "document/MExpQuestion.h"
#include "document/MRestartGenerator.h"
#include "tests/generators/TopicTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

using namespace zvtest;

namespace {

using Source = MRestartGenerator::WrongAnswerMode;

// What each topic's factory sets on the frame, as its topic names it: the kind code and
// where the wrong choices of a multiple-choice question come from.
struct FactoryRow
{
    // Has to match the catalogue's spelling exactly, as it is both compared with the catalogue's
    // names and used to look up the class record.
    const char* className;
    // Compared with the set's own kindCode(), so no question has to be made to check it.
    qint32 kindCode;
    // Checked twice for a topic, on the new object and again after a record was loaded into
    // another one.
    Source choiceSource;
};

// Lookup is by class name, so the order of the rows carries no meaning. Only the row with code 709
// expects WrongAnswersFromQuestions; every other row expects WrongAnswersFromBuilder. A topic
// belongs either here or in kOnePassTopics: the one-pass table is searched first, so a row here
// for a name listed there too would only get the registration check at the end.
constexpr FactoryRow kFactories[] = {
    { "MAbsoluteValueGenerator", 738, MRestartGenerator::WrongAnswersFromBuilder },
    { "MEquationsTrueOrFalseGenerator", 756, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDivisionDecimalByWholeGenerator", 726, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDivisionWholeNumberToDecimalGenerator", 725, MRestartGenerator::WrongAnswersFromBuilder },
    { "MCombiningLikeTermsGenerator", 753, MRestartGenerator::WrongAnswersFromBuilder },
    { "MComparingAbsoluteValuesGenerator", 739, MRestartGenerator::WrongAnswersFromBuilder },
    { "MComparingNumbersGenerator", 736, MRestartGenerator::WrongAnswersFromBuilder },
    { "MCoordinatePlaneDistancesGenerator", 742, MRestartGenerator::WrongAnswersFromBuilder },
    { "MCoordinatePlaneShapesGenerator", 743, MRestartGenerator::WrongAnswersFromBuilder },
    { "MCoordinatePlaneWordProblemsGenerator", 744, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDecimalMultEquivalentFractionsGenerator", 721, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDecimalMultAreaDiagramsGenerator", 722, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDecimalMultiplicationGenerator", 723, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDecimalAdditionDiagramsGenerator", 717, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDecimalSubtractionDiagramsGenerator", 719, MRestartGenerator::WrongAnswersFromBuilder },
    { "MExponentsMSGenerator", 746, MRestartGenerator::WrongAnswersFromBuilder },
    { "MFactoringSixthGenerator", 729, MRestartGenerator::WrongAnswersFromBuilder },
    { "MVerbalExpressionMSGenerator", 751, MRestartGenerator::WrongAnswersFromBuilder },
    { "MVerbalExpressionMSNumericGenerator", 745, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDistributivePropNumericGenerator", 750, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDistributivePropertyMSGenerator", 755, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDistributivePropertyAreaDiagramsGenerator", 754, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDistributivePropertyAreaDiagramsNumericGenerator", 749, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDivisionDecimalByDecimalGenerator", 728, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDivisionWholeNumberByDecimalGenerator", 727, MRestartGenerator::WrongAnswersFromBuilder },
    { "MEvaluatingSimpleExpressionsGenerator", 752, MRestartGenerator::WrongAnswersFromBuilder },
    { "MEquationsWordProblemsGenerator", 759, MRestartGenerator::WrongAnswersFromBuilder },
    { "MIntegerDivisionGenerator", 724, MRestartGenerator::WrongAnswersFromBuilder },
    { "MOppositesGenerator", 735, MRestartGenerator::WrongAnswersFromBuilder },
    { "MOrderingAbsoluteValuesGenerator", 740, MRestartGenerator::WrongAnswersFromBuilder },
    { "MOrderingNumbersGenerator", 737, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPlottingPointsOnPlaneGenerator", 741, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPointsOnNumberLineGenerator", 733, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPointsOnNumberLineWordGenerator", 734, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDecimalAdditionGenerator", 718, MRestartGenerator::WrongAnswersFromBuilder },
    { "MDecimalSubtractionGenerator", 720, MRestartGenerator::WrongAnswersFromBuilder },
    { "MGCFLCMWordProblemsGenerator", 732, MRestartGenerator::WrongAnswersFromBuilder },
    { "MNumericExpressionsAndOOGenerator", 748, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPropertiesOfNumbersGenerator", 747, MRestartGenerator::WrongAnswersFromBuilder },
    { "MFractionDivisionAlgorithmicGenerator", 716, MRestartGenerator::WrongAnswersFromBuilder },
    { "MEquationsTapeDiagramsGenerator", 757, MRestartGenerator::WrongAnswersFromBuilder },
    { "MEquationsHangerDiagramsGenerator", 758, MRestartGenerator::WrongAnswersFromBuilder },
    { "MFractionDivisionWhatFractionOfAGroupGenerator", 714, MRestartGenerator::WrongAnswersFromBuilder },
    { "MFractionDivisionHowManyGroupsGenerator", 713, MRestartGenerator::WrongAnswersFromBuilder },
    { "MFractionDivisionHowMuchEachGroupGenerator", 715, MRestartGenerator::WrongAnswersFromBuilder },
    { "MInequalitiesHangerDiagramsGenerator", 764, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRatiosEquivalentGenerator", 702, MRestartGenerator::WrongAnswersFromBuilder },
    { "MInequalitiesTrueOrFalseGenerator", 760, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRatiosPartPartWholeGenerator", 703, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRatiosGenerator", 701, MRestartGenerator::WrongAnswersFromBuilder },
    { "MInequalitiesNumberLineGenerator", 761, MRestartGenerator::WrongAnswersFromBuilder },
    { "MInequalitiesOneStepGenerator", 763, MRestartGenerator::WrongAnswersFromBuilder },
    { "MInequalitiesWordProblemsGenerator", 762, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPercentsFindingEquivalentFractionGenerator", 710, MRestartGenerator::WrongAnswersFromBuilder },
    { "MUnitRatesCompareGenerator", 706, MRestartGenerator::WrongAnswersFromBuilder },
    { "MUnitRatesEquivalentGenerator", 705, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRatiosCompareGenerator", 704, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPercentsFractionsDecimalsGenerator", 709, MRestartGenerator::WrongAnswersFromQuestions },
    { "MRelatingQuantitiesGenerator", 765, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRelatingQuantitiesRatesGenerator", 766, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRelatingQuantitiesOtherGenerator", 767, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPercentsIntroductionGenerator", 708, MRestartGenerator::WrongAnswersFromBuilder },
    { "MConvertingUnitsGenerator", 707, MRestartGenerator::WrongAnswersFromBuilder },
    { "MKitesGenerator", 773, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPercentsFindingAnyGenerator", 712, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPercentsFindingGenerator", 711, MRestartGenerator::WrongAnswersFromBuilder },
    { "MParallelogramsGenerator", 769, MRestartGenerator::WrongAnswersFromBuilder },
    { "MCenterAndSpreadMSGenerator", 791, MRestartGenerator::WrongAnswersFromBuilder },
    { "MInterpretingDotPlotsGenerator", 787, MRestartGenerator::WrongAnswersFromBuilder },
    { "MInterpretingHistogramsGenerator", 789, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRepresentingDataBoxPlotsGenerator", 793, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRepresentingDataHistogramsGenerator", 790, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRepresentingDataDotPlotsGenerator", 788, MRestartGenerator::WrongAnswersFromBuilder },
    { "MParallelogramsGridGenerator", 768, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPolygonsGridGenerator", 774, MRestartGenerator::WrongAnswersFromBuilder },
    { "MTrianglesGridGenerator", 770, MRestartGenerator::WrongAnswersFromBuilder },
    { "MTrapezoidsSixthGenerator", 772, MRestartGenerator::WrongAnswersFromBuilder },
    { "MTrianglesGenerator", 771, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRectanglesFractionSidesGenerator", 784, MRestartGenerator::WrongAnswersFromBuilder },
    { "MTrianglesFractionSidesGenerator", 785, MRestartGenerator::WrongAnswersFromBuilder },
    { "MRectangularPrismFractionSidesGenerator", 786, MRestartGenerator::WrongAnswersFromBuilder },
    { "MPolygonsGenerator", 775, MRestartGenerator::WrongAnswersFromBuilder },
    { "MCubeStructuresGenerator", 781, MRestartGenerator::WrongAnswersFromBuilder },
    { "MCubeFormulaGenerator", 782, MRestartGenerator::WrongAnswersFromBuilder },
    { "MCubeStructuresDrawingGenerator", 783, MRestartGenerator::WrongAnswersFromBuilder },
    { "MNetsGridCompareGenerator", 780, MRestartGenerator::WrongAnswersFromBuilder },
    { "MNetsGridGenerator", 779, MRestartGenerator::WrongAnswersFromBuilder },
    { "MNetsAndSurfaceAreaOfPolyhedraGenerator", 778, MRestartGenerator::WrongAnswersFromBuilder },
};

// The topics that make each question in one pass of their own (not on the rebuild loop):
// their kind code lives only in each question's signature.
struct OnePassRow
{
    const char* className;
    // Expected as element 0 of the signature of a question the set makes, not as a property of the
    // set.
    qint32 kindCode;
};

// A row here also claims that the class is not an MRestartGenerator. If such a topic moves to the
// rebuild loop, its row has to move to kFactories, with a choice source, or checkOnePassTopic
// fails.
constexpr OnePassRow kOnePassTopics[] = {
    { "MGCFSixthGenerator", 730 },
    { "MLCMSixthGenerator", 731 },
    { "MInterpretingBoxPlotsGenerator", 792 },
    { "MIdentifyingSolidsGenerator", 776 },
    { "MNetsPolyhedraGenerator", 777 },
};

// Finds the row by comparing names one after another. A null result is no error here: it tells the
// test that the topic should be looked up in kFactories instead.
const OnePassRow* onePassRow(const CString& className)
{
    // The loop variable is a reference because its address is returned. It then points into the
    // static table and stays valid; the address of a copy would dangle.
    for (const OnePassRow& row : kOnePassTopics) {
        if (className == CString(row.className))
            return &row;
    }
    return nullptr;
}

// The kind code of a question the set makes; -1 when it makes none.
qint32 madeKindCode(MGenerator& set)
{
    // The caller owns the question that makeQuestion returns, so it is held here and freed once
    // its code has been read.
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    // The codes in the table are all positive, so -1 can't match one. A set that makes no question
    // therefore shows up as, say, 730 against -1 rather than as a null dereference.
    return q ? q->signature()[0] : -1;
}

// A one-pass topic made by class name signs its questions with its kind code, and the
// multiple-choice setting survives its stored record.
void checkOnePassTopic(const CRuntimeClass* record, const OnePassRow& row)
{
    // Keeps ownership for the whole check; the cast pointer below only borrows the object.
    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<MGenerator*>(made.get());
    // A failed ASSERT in this helper returns from the helper alone, so the caller's loop still
    // goes on to the next topic.
    ASSERT_NE(set, nullptr);
    // Guards the split between the two tables: an object that passes this cast has a kindCode() of
    // its own and should be checked through a FactoryRow.
    EXPECT_EQ(dynamic_cast<MRestartGenerator*>(set), nullptr);
    EXPECT_EQ(madeKindCode(*set), row.kindCode);
    set->setAnswerFormat(MQuestion::MultipleChoice);
    // The format is never set on this second object, so a multiple-choice question from it shows
    // what the record carried and not a setting left over from the first.
    std::unique_ptr<CObject> loadedObject(record->CreateObject());
    auto* loaded = dynamic_cast<MGenerator*>(loadedObject.get());
    ASSERT_NE(loaded, nullptr);
    // The record is taken after the format was changed above; stored any earlier, it would not
    // hold the setting under test.
    loadSet(*loaded, storeSet(*set));
    std::unique_ptr<MExpQuestion> q(loaded->makeQuestion());
    ASSERT_NE(q, nullptr);
    // Checked again because loading must leave the kind code as it was: a topic with 730 before
    // its record was read still signs with 730 afterwards.
    EXPECT_EQ(q->signature()[0], row.kindCode);
    EXPECT_EQ(q->answerFormat(), MQuestion::MultipleChoice);
}

// Null means that the topic has no row, which the test treats as a failure, unlike a null from
// onePassRow.
const FactoryRow* factoryRow(const CString& className)
{
    // By reference for the same reason as in onePassRow: the returned pointer has to point into
    // the table itself.
    for (const FactoryRow& row : kFactories) {
        if (className == CString(row.className))
            return &row;
    }
    return nullptr;
}

// Creates the object and hands it over as an MRestartGenerator. The result is null when nothing
// was created or when the object is of another type; in the second case it is destroyed here, so
// nothing leaks.
std::unique_ptr<MRestartGenerator> makeByName(const CRuntimeClass* record)
{
    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<MRestartGenerator*>(made.get());
    // Ownership is given up only after the cast succeeded. Without the release both pointers would
    // delete the same object; releasing on a failed cast would leak it.
    if (set)
        made.release();
    return std::unique_ptr<MRestartGenerator>(set);
}

// Every topic the catalogue offers and this build registers, made by class name as a file
// load makes it (then its stored record read over it), has its kind code and choice source
// from its factory alone: neither is part of the record. A new topic needs its row here.
TEST(TopicFactories, ASetMadeByClassNameHasItsTopicsKindCodeAndChoiceSource)
{
    for (const CString& name : TopicCatalogue::allClassNames()) {
        const CRuntimeClass* record = findRuntimeClass(name);
        // A skipped name passes silently here. If a class in one of the tables lost its
        // registration, this loop would not notice; the two loops at the end do.
        if (!record)
            continue; // a topic of the catalogue this edition does not build yet
        // This class has no row in either table, so without the skip the row assertion below would
        // stop the test.
        if (name == CString("MCustomQuestionGenerator"))
            continue; // the teacher's own question, no topic: tested with the custom questions
        // Adds the class name to each failure in this pass, including those raised inside
        // checkOnePassTopic, whose messages don't name the topic.
        SCOPED_TRACE(name.ToQString().toStdString());
        // Has to come before the factoryRow lookup, because one-pass topics have no row there and
        // would fail the assertion that follows it.
        if (const OnePassRow* onePass = onePassRow(name)) {
            checkOnePassTopic(record, *onePass);
            continue;
        }
        const FactoryRow* row = factoryRow(name);
        // Being in the test body, this ASSERT ends the whole test: later topics and the
        // registration loops don't run until the missing row is added. It also protects the uses
        // of row below.
        ASSERT_NE(row, nullptr) << "a registered topic without its row";

        std::unique_ptr<MRestartGenerator> made = makeByName(record);
        ASSERT_NE(made, nullptr);
        // Read before any record is loaded, so these two values can only have come from creating
        // the object.
        EXPECT_EQ(made->kindCode(), row->kindCode);
        EXPECT_EQ(made->wrongAnswerMode(), row->choiceSource);

        made->setMultipleChoice(true);
        // A second object, not the first one reloaded, since the first already has multiple choice
        // set and would pass whatever the record held.
        std::unique_ptr<MRestartGenerator> loaded = makeByName(record);
        ASSERT_NE(loaded, nullptr);
        loadSet(*loaded, storeSet(*made));
        EXPECT_TRUE(loaded->isMultipleChoice());
        // Repeated after loading to show that reading the record does not overwrite what the
        // factory set.
        EXPECT_EQ(loaded->kindCode(), row->kindCode);
        EXPECT_EQ(loaded->wrongAnswerMode(), row->choiceSource);
    }
    // Covers names the loop above skipped as unregistered or never met in the catalogue. EXPECT
    // rather than ASSERT lets one run report every unregistered row.
    for (const OnePassRow& row : kOnePassTopics)
        EXPECT_NE(findRuntimeClass(CString(row.className)), nullptr) << row.className << " is not registered";
    for (const FactoryRow& row : kFactories)
        EXPECT_NE(findRuntimeClass(CString(row.className)), nullptr) << row.className << " is not registered";
}

} // namespace
