#pragma once

// Every topic the generators layer offers, by the class name the catalogue gives it. The
// window test adds, prints, saves and reopens each one and the topic benchmark times each
// one, so a new topic adds its row here.
namespace zvtest {

inline constexpr const char* kOfferedTopics[] = {
    "MAbsoluteValueGenerator",
    "MCombiningLikeTermsGenerator",
    "MComparingAbsoluteValuesGenerator",
    "MComparingNumbersGenerator",
    "MCoordinatePlaneDistancesGenerator",
    "MCoordinatePlaneShapesGenerator",
    "MCoordinatePlaneWordProblemsGenerator",
    "MDecimalMultEquivalentFractionsGenerator",
    "MDecimalMultAreaDiagramsGenerator",
    "MDecimalMultiplicationGenerator",
    "MDecimalAdditionDiagramsGenerator",
    "MDecimalSubtractionDiagramsGenerator",
    "MExponentsMSGenerator",
    "MFactoringSixthGenerator",
    "MDivisionDecimalByWholeGenerator",
    "MDivisionWholeNumberToDecimalGenerator",
    "MDistributivePropNumericGenerator",
    "MDistributivePropertyMSGenerator",
    "MDistributivePropertyAreaDiagramsGenerator",
    "MDistributivePropertyAreaDiagramsNumericGenerator",
    "MDivisionDecimalByDecimalGenerator",
    "MIntegerDivisionGenerator",
    "MDivisionWholeNumberByDecimalGenerator",
    "MPointsOnNumberLineGenerator",
    "MEvaluatingSimpleExpressionsGenerator",
    "MEquationsWordProblemsGenerator",
    "MOppositesGenerator",
    "MOrderingAbsoluteValuesGenerator",
    "MOrderingNumbersGenerator",
    "MPlottingPointsOnPlaneGenerator",
    "MPointsOnNumberLineWordGenerator",
    "MDecimalAdditionGenerator",
    "MDecimalSubtractionGenerator",
    "MGCFSixthGenerator",
    "MLCMSixthGenerator",
    "MGCFLCMWordProblemsGenerator",
    "MNumericExpressionsAndOOGenerator",
    "MVerbalExpressionMSGenerator",
    "MVerbalExpressionMSNumericGenerator",
    "MPropertiesOfNumbersGenerator",
    "MEquationsTrueOrFalseGenerator",
    "MFractionDivisionAlgorithmicGenerator",
    "MEquationsTapeDiagramsGenerator",
    "MEquationsHangerDiagramsGenerator",
    "MFractionDivisionWhatFractionOfAGroupGenerator",
    "MFractionDivisionHowManyGroupsGenerator",
    "MFractionDivisionHowMuchEachGroupGenerator",
    "MInequalitiesWordProblemsGenerator",
};

} // namespace zvtest
