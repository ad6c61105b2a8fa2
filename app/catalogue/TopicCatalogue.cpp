/*
 * Turns three constant tables of titles and generator class names into rows for a suggested order,
 * groups for a topic index and a flat list of class names. A row with a null class opens a
 * heading, and the rows after it belong to that heading until the next null, so the order of the
 * rows carries the structure. Titles pass through one translation helper each time a list is
 * built, while class names are copied across unchanged. Nothing is cached between calls: each
 * function walks the tables afresh and returns a new container that the caller owns.
 */
#include "app/catalogue/TopicCatalogue.h"

#include "document/MTopicIndex.h"
#include <QtCore/QCoreApplication>

namespace {

// A plain aggregate of two pointers to string literals, so the tables need no constructor to run
// and the pointers stay valid for the whole run. A row does not record which heading it belongs
// to; that follows only from its place in the table. Moving a topic row past a heading row
// therefore moves the topic to another chapter or group.
struct CatalogueRow
{
    // The untranslated source text, which is also part of the key for finding the translation.
    // Changing even one letter makes an existing translation miss, and the text given here is
    // shown instead. A title alone does not identify a topic: "Hanger diagrams" names one
    // generator under "Equations" and another under "Inequalities".
    const char* title;
    const char* className; // null for a heading
};

// Suggested order: a chapter heading (no class) followed by its topics.
const CatalogueRow kSuggestedOrder[] = {
    { "Ratios", nullptr },
    { "Introduction to ratios", "MRatiosGenerator" },
    { "Equivalent ratios", "MRatiosEquivalentGenerator" },
    { "Part-part-whole ratios", "MRatiosPartPartWholeGenerator" },
    { "Comparing ratios", "MRatiosCompareGenerator" },
    { "Rates", nullptr },
    { "Unit rates and equivalent rates", "MUnitRatesEquivalentGenerator" },
    { "Comparing rates", "MUnitRatesCompareGenerator" },
    { "Converting units", "MConvertingUnitsGenerator" },
    { "Percents", nullptr },
    { "Introduction to percents", "MPercentsIntroductionGenerator" },
    { "Relating percents, fractions, and decimals", "MPercentsFractionsDecimalsGenerator" },
    { "Finding percents with equivalent fractions", "MPercentsFindingEquivalentFractionGenerator" },
    { "Solving percent problems with diagrams", "MPercentsFindingGenerator" },
    { "Solving percent problems with formulas", "MPercentsFindingAnyGenerator" },
    { "Dividing Fractions", nullptr },
    { "How many groups/times?", "MFractionDivisionHowManyGroupsGenerator" },
    { "What fraction of a whole?", "MFractionDivisionWhatFractionOfAGroupGenerator" },
    { "How much in each group/time?", "MFractionDivisionHowMuchEachGroupGenerator" },
    { "Dividing fractions", "MFractionDivisionAlgorithmicGenerator" },
    { "Decimal Arithmetic", nullptr },
    { "Decimal addition with diagrams", "MDecimalAdditionDiagramsGenerator" },
    { "Decimal addition", "MDecimalAdditionGenerator" },
    { "Decimal subtraction with diagrams", "MDecimalSubtractionDiagramsGenerator" },
    { "Decimal subtraction", "MDecimalSubtractionGenerator" },
    { "Decimal multiplication with equivalent fractions", "MDecimalMultEquivalentFractionsGenerator" },
    { "Decimal multiplication with area diagrams", "MDecimalMultAreaDiagramsGenerator" },
    { "Decimal multiplication", "MDecimalMultiplicationGenerator" },
    { "Long division with remainders", "MIntegerDivisionGenerator" },
    { "Dividing whole numbers that result in decimals", "MDivisionWholeNumberToDecimalGenerator" },
    { "Dividing decimals by whole numbers", "MDivisionDecimalByWholeGenerator" },
    { "Dividing whole numbers by decimals", "MDivisionWholeNumberByDecimalGenerator" },
    { "Dividing decimals by decimals", "MDivisionDecimalByDecimalGenerator" },
    { "Common Factors and Common Multiples", nullptr },
    { "Factoring", "MFactoringSixthGenerator" },
    { "Greatest common factor", "MGCFSixthGenerator" },
    { "Least common multiple", "MLCMSixthGenerator" },
    { "GCF and LCM word problems", "MGCFLCMWordProblemsGenerator" },
    { "Negative Numbers and Absolute Value", nullptr },
    { "Numbers on a number line", "MPointsOnNumberLineGenerator" },
    { "Number line word problems", "MPointsOnNumberLineWordGenerator" },
    { "Opposites of numbers", "MOppositesGenerator" },
    { "Comparing numbers", "MComparingNumbersGenerator" },
    { "Ordering numbers", "MOrderingNumbersGenerator" },
    { "Absolute values", "MAbsoluteValueGenerator" },
    { "Comparing with absolute values", "MComparingAbsoluteValuesGenerator" },
    { "Ordering with absolute values", "MOrderingAbsoluteValuesGenerator" },
    { "Coordinate Plane", nullptr },
    { "Points on the coordinate plane", "MPlottingPointsOnPlaneGenerator" },
    { "Distances on the coordinate plane", "MCoordinatePlaneDistancesGenerator" },
    { "Shapes and perimeter on the coordinate plane", "MCoordinatePlaneShapesGenerator" },
    { "Distances, word problems", "MCoordinatePlaneWordProblemsGenerator" },
    { "Numeric Expressions, Exponents, and the Order of Operations", nullptr },
    { "Writing numeric expressions", "MVerbalExpressionMSNumericGenerator" },
    { "Numeric expressions with exponents", "MExponentsMSGenerator" },
    { "Properties of addition and multiplication", "MPropertiesOfNumbersGenerator" },
    { "Numeric expressions and the order of operations", "MNumericExpressionsAndOOGenerator" },
    { "Distributive property with area diagrams, numeric", "MDistributivePropertyAreaDiagramsNumericGenerator" },
    { "Distributive property, numeric", "MDistributivePropNumericGenerator" },
    { "Variables and Algebraic Expressions", nullptr },
    { "Writing algebraic expressions", "MVerbalExpressionMSGenerator" },
    { "Evaluating algebraic expressions", "MEvaluatingSimpleExpressionsGenerator" },
    { "Equivalent Expressions", nullptr },
    { "Combining like terms", "MCombiningLikeTermsGenerator" },
    { "Distributive property with area diagrams, algebraic", "MDistributivePropertyAreaDiagramsGenerator" },
    { "Distributive property, algebraic", "MDistributivePropertyMSGenerator" },
    { "Equations", nullptr },
    { "Solutions to equations", "MEquationsTrueOrFalseGenerator" },
    { "Tape diagrams", "MEquationsTapeDiagramsGenerator" },
    { "Hanger diagrams", "MEquationsHangerDiagramsGenerator" },
    { "Equations word problems", "MEquationsWordProblemsGenerator" },
    { "Inequalities", nullptr },
    { "Solutions to inequalities", "MInequalitiesTrueOrFalseGenerator" },
    { "Writing and graphing inequalities", "MInequalitiesNumberLineGenerator" },
    { "Inequalities word problems", "MInequalitiesWordProblemsGenerator" },
    { "Solving and graphing one-step inequalities", "MInequalitiesOneStepGenerator" },
    { "Hanger diagrams", "MInequalitiesHangerDiagramsGenerator" },
    { "Equations as Relationships between Two Variables", nullptr },
    { "Equivalent ratio equations", "MRelatingQuantitiesGenerator" },
    { "Constant rate equations", "MRelatingQuantitiesRatesGenerator" },
    { "Equations for other relationships", "MRelatingQuantitiesOtherGenerator" },
    { "Polygons", nullptr },
    { "Parallelograms, understanding area formula", "MParallelogramsGridGenerator" },
    { "Parallelograms", "MParallelogramsGenerator" },
    { "Triangles, understanding area formula", "MTrianglesGridGenerator" },
    { "Triangles", "MTrianglesGenerator" },
    { "Trapezoids", "MTrapezoidsSixthGenerator" },
    { "Kites", "MKitesGenerator" },
    { "Polygons on a grid or coordinate plane", "MPolygonsGridGenerator" },
    { "Polygons and shaded regions", "MPolygonsGenerator" },
    { "Polyhedra", nullptr },
    { "Classifying and naming", "MIdentifyingSolidsGenerator" },
    { "Nets", "MNetsPolyhedraGenerator" },
    { "Nets and surface area", "MNetsAndSurfaceAreaOfPolyhedraGenerator" },
    { "Nets and surface area on a grid", "MNetsGridGenerator" },
    { "Identifying invalid nets", "MNetsGridCompareGenerator" },
    { "Volume and surface area using isometric drawings", "MCubeStructuresGenerator" },
    { "Formulas for volume and surface area of a cube", "MCubeFormulaGenerator" },
    { "Isometric sketching", "MCubeStructuresDrawingGenerator" },
    { "Area and Volume with Fractions", nullptr },
    { "Rectangles with fraction side lengths", "MRectanglesFractionSidesGenerator" },
    { "Triangles with fraction side lengths", "MTrianglesFractionSidesGenerator" },
    { "Right rectangular prisms with fraction side lengths", "MRectangularPrismFractionSidesGenerator" },
    { "Data Sets and Distributions", nullptr },
    { "Interpreting dot plots", "MInterpretingDotPlotsGenerator" },
    { "Drawing dot plots", "MRepresentingDataDotPlotsGenerator" },
    { "Interpreting histograms", "MInterpretingHistogramsGenerator" },
    { "Drawing histograms", "MRepresentingDataHistogramsGenerator" },
    { "Center and spread", "MCenterAndSpreadMSGenerator" },
    { "Interpreting box plots", "MInterpretingBoxPlotsGenerator" },
    { "Drawing box plots", "MRepresentingDataBoxPlotsGenerator" },
};

// Index: groups that are one topic, then heading groups (heading row, then entries).
const CatalogueRow kSingleTopicGroups[] = {
    { "Equivalent ratios", "MRatiosEquivalentGenerator" },
    { "Part-part-whole ratios", "MRatiosPartPartWholeGenerator" },
    { "Comparing ratios", "MRatiosCompareGenerator" },
    { "Converting units", "MConvertingUnitsGenerator" },
    { "Comparing rates", "MUnitRatesCompareGenerator" },
    { "Relating percents, fractions, and decimals", "MPercentsFractionsDecimalsGenerator" },
    { "Long division with remainders", "MIntegerDivisionGenerator" },
    { "Greatest common factor", "MGCFSixthGenerator" },
    { "Least common multiple", "MLCMSixthGenerator" },
    { "GCF and LCM word problems", "MGCFLCMWordProblemsGenerator" },
    { "LCM and GCF word problems", "MGCFLCMWordProblemsGenerator" },
    { "Comparing numbers", "MComparingNumbersGenerator" },
    { "Ordering numbers", "MOrderingNumbersGenerator" },
    { "Absolute values", "MAbsoluteValueGenerator" },
    { "Number line", "MPointsOnNumberLineGenerator" },
    { "Number line word problems", "MPointsOnNumberLineWordGenerator" },
    { "Points on the coordinate plane", "MPlottingPointsOnPlaneGenerator" },
    { "Distances on the coordinate plane", "MCoordinatePlaneDistancesGenerator" },
    { "Order of operations", "MNumericExpressionsAndOOGenerator" },
    { "Writing numeric expressions", "MVerbalExpressionMSNumericGenerator" },
    { "Properties of addition and multiplication", "MPropertiesOfNumbersGenerator" },
    { "Writing algebraic expressions", "MVerbalExpressionMSGenerator" },
    { "Evaluating algebraic expressions", "MEvaluatingSimpleExpressionsGenerator" },
    { "Combining like terms", "MCombiningLikeTermsGenerator" },
    { "Solutions to equations", "MEquationsTrueOrFalseGenerator" },
    { "Solutions to inequalities", "MInequalitiesTrueOrFalseGenerator" },
    { "Writing and graphing inequalities", "MInequalitiesNumberLineGenerator" },
    { "One-step inequalities", "MInequalitiesOneStepGenerator" },
    { "Equivalent ratio equations", "MRelatingQuantitiesGenerator" },
    { "Constant rate equations", "MRelatingQuantitiesRatesGenerator" },
    { "Parallelograms, understanding area formula", "MParallelogramsGridGenerator" },
    { "Parallelograms", "MParallelogramsGenerator" },
    { "Triangles, understanding area formula", "MTrianglesGridGenerator" },
    { "Triangles", "MTrianglesGenerator" },
    { "Trapezoids", "MTrapezoidsSixthGenerator" },
    { "Kites", "MKitesGenerator" },
    { "Nets", "MNetsPolyhedraGenerator" },
    { "Nets and surface area", "MNetsAndSurfaceAreaOfPolyhedraGenerator" },
    { "Nets and surface area on a grid", "MNetsGridGenerator" },
    { "Nets, identifying invalid", "MNetsGridCompareGenerator" },
    { "Volume and surface area using isometric drawings", "MCubeStructuresGenerator" },
    { "Surface area and volume using isometric drawings", "MCubeStructuresGenerator" },
    { "Volume and surface area of a cube", "MCubeFormulaGenerator" },
    { "Isometric sketching", "MCubeStructuresDrawingGenerator" },
    { "Area of rectangles with fraction side lengths", "MRectanglesFractionSidesGenerator" },
    { "Rectangles, area with fraction side lengths", "MRectanglesFractionSidesGenerator" },
    { "Area of triangles with fraction side lengths", "MTrianglesFractionSidesGenerator" },
    { "Triangles, area with fraction side lengths", "MTrianglesFractionSidesGenerator" },
    { "Volume of right rectangular prisms with fraction side lengths", "MRectangularPrismFractionSidesGenerator" },
    { "Dot plots, interpreting", "MInterpretingDotPlotsGenerator" },
    { "Dot plots, drawing", "MRepresentingDataDotPlotsGenerator" },
    { "Histograms, interpreting", "MInterpretingHistogramsGenerator" },
    { "Histograms, drawing", "MRepresentingDataHistogramsGenerator" },
    { "Box plots, interpreting", "MInterpretingBoxPlotsGenerator" },
    { "Box plots, drawing", "MRepresentingDataBoxPlotsGenerator" },
    { "Custom question", "MCustomQuestionGenerator" },
};

// The first row has to be a heading, because topicIndex adds each entry to the group made last.
// The first 18 headings follow the chapters of the suggested order, often with shorter topic
// titles since the heading supplies the rest: "Introduction" is MRatiosGenerator under "Ratios"
// but MPercentsIntroductionGenerator under "Percents". The last two, "Distributive property" and
// "Word problems", gather topics from more than one chapter, so a class can stand in several
// groups. A new chapter has to be added here and in kSuggestedOrder separately, as nothing links
// the two tables.
const CatalogueRow kHeadingGroups[] = {
    { "Ratios", nullptr },
    { "Introduction", "MRatiosGenerator" },
    { "Equivalent", "MRatiosEquivalentGenerator" },
    { "Part-Part-Whole", "MRatiosPartPartWholeGenerator" },
    { "Comparing", "MRatiosCompareGenerator" },
    { "Rates", nullptr },
    { "Unit and equivalent", "MUnitRatesEquivalentGenerator" },
    { "Comparing", "MUnitRatesCompareGenerator" },
    { "Converting units", "MConvertingUnitsGenerator" },
    { "Percents", nullptr },
    { "Introduction", "MPercentsIntroductionGenerator" },
    { "Relating with fractions and decimals", "MPercentsFractionsDecimalsGenerator" },
    { "Finding with equivalent fractions", "MPercentsFindingEquivalentFractionGenerator" },
    { "Solving with diagrams", "MPercentsFindingGenerator" },
    { "Solving with formulas", "MPercentsFindingAnyGenerator" },
    { "Dividing fractions", nullptr },
    { "How many groups/times?", "MFractionDivisionHowManyGroupsGenerator" },
    { "What fraction of a whole?", "MFractionDivisionWhatFractionOfAGroupGenerator" },
    { "How much in each group/time?", "MFractionDivisionHowMuchEachGroupGenerator" },
    { "Dividing fractions", "MFractionDivisionAlgorithmicGenerator" },
    { "Decimal arithmetic", nullptr },
    { "Addition with diagrams", "MDecimalAdditionDiagramsGenerator" },
    { "Addition", "MDecimalAdditionGenerator" },
    { "Subtraction with diagrams", "MDecimalSubtractionDiagramsGenerator" },
    { "Subtraction", "MDecimalSubtractionGenerator" },
    { "Multiplication with equivalent fractions", "MDecimalMultEquivalentFractionsGenerator" },
    { "Multiplication with area diagrams", "MDecimalMultAreaDiagramsGenerator" },
    { "Multiplication", "MDecimalMultiplicationGenerator" },
    { "Long division with remainders", "MIntegerDivisionGenerator" },
    { "Dividing whole numbers that result in decimals", "MDivisionWholeNumberToDecimalGenerator" },
    { "Dividing decimals by whole numbers", "MDivisionDecimalByWholeGenerator" },
    { "Dividing whole numbers by decimals", "MDivisionWholeNumberByDecimalGenerator" },
    { "Dividing decimals by decimals", "MDivisionDecimalByDecimalGenerator" },
    { "Common factors and common multiples", nullptr },
    { "Factoring", "MFactoringSixthGenerator" },
    { "Greatest common factor", "MGCFSixthGenerator" },
    { "Least common multiple", "MLCMSixthGenerator" },
    { "GCF and LCM word problems", "MGCFLCMWordProblemsGenerator" },
    { "Negative numbers and absolute value", nullptr },
    { "Numbers on a number line", "MPointsOnNumberLineGenerator" },
    { "Number line word problems", "MPointsOnNumberLineWordGenerator" },
    { "Opposites of numbers", "MOppositesGenerator" },
    { "Comparing numbers", "MComparingNumbersGenerator" },
    { "Ordering numbers", "MOrderingNumbersGenerator" },
    { "Absolute values", "MAbsoluteValueGenerator" },
    { "Comparing with absolute values", "MComparingAbsoluteValuesGenerator" },
    { "Ordering with absolute values", "MOrderingAbsoluteValuesGenerator" },
    { "Coordinate plane", nullptr },
    { "Points", "MPlottingPointsOnPlaneGenerator" },
    { "Distances", "MCoordinatePlaneDistancesGenerator" },
    { "Shapes and perimeter", "MCoordinatePlaneShapesGenerator" },
    { "Distances, word problems", "MCoordinatePlaneWordProblemsGenerator" },
    { "Numeric expressions, exponents, and the order of operations", nullptr },
    { "Writing numeric expressions", "MVerbalExpressionMSNumericGenerator" },
    { "Numeric expressions with exponents", "MExponentsMSGenerator" },
    { "Properties of addition and multiplication", "MPropertiesOfNumbersGenerator" },
    { "Numeric expressions and the order of operations", "MNumericExpressionsAndOOGenerator" },
    { "Distributive property with area diagrams, numeric", "MDistributivePropertyAreaDiagramsNumericGenerator" },
    { "Distributive property, numeric", "MDistributivePropNumericGenerator" },
    { "Variables and algebraic expressions", nullptr },
    { "Writing algebraic expressions", "MVerbalExpressionMSGenerator" },
    { "Evaluating algebraic expressions", "MEvaluatingSimpleExpressionsGenerator" },
    { "Equivalent expressions", nullptr },
    { "Combining like terms", "MCombiningLikeTermsGenerator" },
    { "Distributive property with area diagrams, algebraic", "MDistributivePropertyAreaDiagramsGenerator" },
    { "Distributive property, algebraic", "MDistributivePropertyMSGenerator" },
    { "Equations", nullptr },
    { "Solutions", "MEquationsTrueOrFalseGenerator" },
    { "Tape diagrams", "MEquationsTapeDiagramsGenerator" },
    { "Hanger diagrams", "MEquationsHangerDiagramsGenerator" },
    { "Word problems", "MEquationsWordProblemsGenerator" },
    { "Inequalities", nullptr },
    { "Solutions", "MInequalitiesTrueOrFalseGenerator" },
    { "Writing and graphing", "MInequalitiesNumberLineGenerator" },
    { "Word problems", "MInequalitiesWordProblemsGenerator" },
    { "One-step", "MInequalitiesOneStepGenerator" },
    { "Hanger diagrams", "MInequalitiesHangerDiagramsGenerator" },
    { "Equations as relationships between two variables", nullptr },
    { "Equivalent ratio equations", "MRelatingQuantitiesGenerator" },
    { "Constant rate equations", "MRelatingQuantitiesRatesGenerator" },
    { "Equations for other relationships", "MRelatingQuantitiesOtherGenerator" },
    { "Polygons", nullptr },
    { "Parallelograms, understanding area formula", "MParallelogramsGridGenerator" },
    { "Parallelograms", "MParallelogramsGenerator" },
    { "Triangles, understanding area formula", "MTrianglesGridGenerator" },
    { "Triangles", "MTrianglesGenerator" },
    { "Trapezoids", "MTrapezoidsSixthGenerator" },
    { "Kites", "MKitesGenerator" },
    { "Polygons on a grid or coordinate plane", "MPolygonsGridGenerator" },
    { "Polygons and shaded regions", "MPolygonsGenerator" },
    { "Polyhedra", nullptr },
    { "Classifying and naming", "MIdentifyingSolidsGenerator" },
    { "Nets", "MNetsPolyhedraGenerator" },
    { "Nets and surface area", "MNetsAndSurfaceAreaOfPolyhedraGenerator" },
    { "Nets and surface area on a grid", "MNetsGridGenerator" },
    { "Identifying invalid nets", "MNetsGridCompareGenerator" },
    { "Volume and surface area using isometric drawings", "MCubeStructuresGenerator" },
    { "Formulas for volume and surface area of a cube", "MCubeFormulaGenerator" },
    { "Isometric sketching", "MCubeStructuresDrawingGenerator" },
    { "Area and Volume with Fractions", nullptr },
    { "Rectangles with fraction side lengths", "MRectanglesFractionSidesGenerator" },
    { "Triangles with fraction side lengths", "MTrianglesFractionSidesGenerator" },
    { "Right rectangular prisms with fraction side lengths", "MRectangularPrismFractionSidesGenerator" },
    { "Data Sets and Distributions", nullptr },
    { "Interpreting dot plots", "MInterpretingDotPlotsGenerator" },
    { "Drawing dot plots", "MRepresentingDataDotPlotsGenerator" },
    { "Interpreting histograms", "MInterpretingHistogramsGenerator" },
    { "Drawing histograms", "MRepresentingDataHistogramsGenerator" },
    { "Center and spread", "MCenterAndSpreadMSGenerator" },
    { "Interpreting box plots", "MInterpretingBoxPlotsGenerator" },
    { "Drawing box plots", "MRepresentingDataBoxPlotsGenerator" },
    { "Distributive property", nullptr },
    { "Numeric with area diagrams", "MDistributivePropertyAreaDiagramsNumericGenerator" },
    { "Numeric", "MDistributivePropNumericGenerator" },
    { "Algebraic with area diagrams", "MDistributivePropertyAreaDiagramsGenerator" },
    { "Algebraic", "MDistributivePropertyMSGenerator" },
    { "Word problems", nullptr },
    { "Ratios, equivalent", "MRatiosEquivalentGenerator" },
    { "Ratios, part-part-whole", "MRatiosPartPartWholeGenerator" },
    { "Ratios, comparing", "MRatiosCompareGenerator" },
    { "Unit rates and equivalent rates", "MUnitRatesEquivalentGenerator" },
    { "Comparing rates", "MUnitRatesCompareGenerator" },
    { "Converting units", "MConvertingUnitsGenerator" },
    { "Finding percents with equivalent fractions", "MPercentsFindingEquivalentFractionGenerator" },
    { "Solving percent problems with diagrams", "MPercentsFindingGenerator" },
    { "Solving percent problems with formulas", "MPercentsFindingAnyGenerator" },
    { "How many groups/times?", "MFractionDivisionHowManyGroupsGenerator" },
    { "What fraction of a whole?", "MFractionDivisionWhatFractionOfAGroupGenerator" },
    { "How much in each group/time?", "MFractionDivisionHowMuchEachGroupGenerator" },
    { "GCF and LCM", "MGCFLCMWordProblemsGenerator" },
    { "Points on a number line", "MPointsOnNumberLineWordGenerator" },
    { "Distances on the coordinate plane", "MCoordinatePlaneWordProblemsGenerator" },
    { "One variable equations", "MEquationsWordProblemsGenerator" },
    { "Inequalities", "MInequalitiesWordProblemsGenerator" },
    { "Equivalent ratio equations", "MRelatingQuantitiesGenerator" },
    { "Constant rate equations", "MRelatingQuantitiesRatesGenerator" },
    { "Equations for other relationships", "MRelatingQuantitiesOtherGenerator" },
};

// Gets back the source text itself when no installed translator knows the title, so a missing
// translation does not leave a row without text. The lookup happens at the moment of the call:
// lists built before a change of language keep their old titles and have to be built again.
QString catalogueTitle(const char* title)
{
    return QCoreApplication::translate("MainWindow", title);
}

} // namespace

namespace TopicCatalogue {

// Flattens the chapters into rows in table order. With the first two chapters, row 0 is "Ratios",
// rows 1 to 4 are its topics, row 5 is blank, row 6 is "Rates", rows 7 to 9 are its topics and row
// 10 is blank. In all, 93 topics, 18 headings and 18 blanks give the 129 rows; one more topic
// raises that by one, and a new chapter raises it by two plus its topics.
QList<Row> suggestedOrder()
{
    QList<Row> rows;
    // True until the first heading has been met. The loop cannot tell that a chapter is over until
    // the next heading turns up, so the blank row is written just before a heading, and this flag
    // keeps the list from starting with one.
    bool first = true;
    for (const CatalogueRow& row : kSuggestedOrder) {
        if (!row.className) {
            if (!first)
                rows.append({ QString(), CString() });
            first = false;
            // Heading rows and blank rows both get a class built without a name, so only their
            // text tells them apart. Code that looks for topics can go by the class alone.
            rows.append({ catalogueTitle(row.title), CString() });
        } else {
            // The indent is added after translation, so the lookup key stays exactly the title in
            // the table. It becomes part of the row's text, though, and code that compares this
            // text with a title has to allow for the three extra characters.
            rows.append({ QStringLiteral("   ") + catalogueTitle(row.title), CString(row.className) });
        }
    }
    // The last chapter has no heading after it to bring on its blank row, so it is closed here.
    // Without this line the list would end at "Drawing box plots" and have 128 rows, with the
    // other 17 chapters still closed by a blank.
    rows.append({ QString(), CString() });
    return rows;
}

// Builds the index in two passes: first a group for each single topic, then one for each heading
// with its entries added. The groups are held through unique_ptr, so each keeps its address while
// the vector grows and is destroyed with the vector the caller receives. The header only declares
// the group type, so code that destroys the result needs its full definition too.
std::vector<std::unique_ptr<MTopicGroup>> topicIndex()
{
    std::vector<std::unique_ptr<MTopicGroup>> groups;
    // Each row makes a group of its own that carries the class itself, with no entries added here.
    // Unlike the next loop, this one does not look for a null class, so a heading has no place in
    // this table. Two rows may share a class: MGCFLCMWordProblemsGenerator gets one group titled
    // "GCF and LCM word problems" and another titled "LCM and GCF word problems".
    for (const CatalogueRow& row : kSingleTopicGroups)
        groups.push_back(std::make_unique<MTopicGroup>(catalogueTitle(row.title), CString(row.className)));
    // The only state this pass keeps is the vector itself: the group being filled is its last
    // element. "Rates", for instance, is pushed, then "Unit and equivalent", "Comparing" and
    // "Converting units" are added to it, until the null class of "Percents" pushes the group that
    // takes over.
    for (const CatalogueRow& row : kHeadingGroups) {
        // A heading group is created without a class, as the classes sit on its entries. The other
        // branch uses groups.back() without a check; the vector cannot be empty there, since the
        // first pass has filled it. If the table began with an entry, however, that entry would
        // land in the last single-topic group, "Custom question", with no error.
        if (!row.className)
            groups.push_back(std::make_unique<MTopicGroup>(catalogueTitle(row.title), CString()));
        else
            groups.back()->addEntry(catalogueTitle(row.title), CString(row.className));
    }
    return groups;
}

// Collects the class names of the three tables, leaving out headings and repeats. The 93 topics of
// the suggested order all have different classes, so they come first and in that order; the index
// tables then add just MCustomQuestionGenerator, which makes 94. The names are not checked here:
// one in the result says only that a table mentions it.
QList<CString> allClassNames()
{
    QList<CString> names;
    // Captures the list by reference, so the three loops below share one result and one test for
    // repeats. The two index rows for MCubeStructuresGenerator, for example, add nothing after the
    // suggested order has brought that name in.
    auto note = [&names](const char* name) {
        // The null test comes first, so a heading's missing class is never made into a CString.
        // The search runs through the list for each name, which is quadratic but cheap with under
        // a hundred names; a hash set in its place would lose the order of first sight.
        if (name && !names.contains(CString(name)))
            names.append(CString(name));
    };
    // The order of the three loops decides the order of the result. As it is, the list opens with
    // MRatiosGenerator; with the single-topic table first it would hold the same names but open
    // with MRatiosEquivalentGenerator.
    for (const CatalogueRow& row : kSuggestedOrder)
        note(row.className);
    // Brings in the one class the suggested order lacks, MCustomQuestionGenerator. The other rows
    // repeat classes already noted and pass without effect.
    for (const CatalogueRow& row : kSingleTopicGroups)
        note(row.className);
    // With the tables as they stand, each class here has been noted already, so this loop adds
    // nothing. It matters once a generator is put under a heading only: without it, such a class
    // would be in the index but absent from this list.
    for (const CatalogueRow& row : kHeadingGroups)
        note(row.className);
    return names;
}

} // namespace TopicCatalogue
