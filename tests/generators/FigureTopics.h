#pragma once

// The topics whose questions carry coordinate planes, number lines and diagrams: the bulk of
// a saved file, and the records with the most fields to get back. The file round-trip test
// reopens an assignment of them and the file benchmark opens one against its floor.
namespace zvtest {

inline constexpr const char* kFigureTopics[] = {
    "MAbsoluteValueGenerator",
    "MCoordinatePlaneDistancesGenerator",
    "MCoordinatePlaneShapesGenerator",
    "MCoordinatePlaneWordProblemsGenerator",
    "MDecimalAdditionDiagramsGenerator",
    "MDecimalSubtractionDiagramsGenerator",
    "MEquationsHangerDiagramsGenerator",
    "MInequalitiesNumberLineGenerator",
    "MOppositesGenerator",
    "MPlottingPointsOnPlaneGenerator",
    "MPointsOnNumberLineGenerator",
    "MPointsOnNumberLineWordGenerator",
};

} // namespace zvtest
