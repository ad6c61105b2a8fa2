#pragma once

#include "generators/decimals/MDecimalDiagramsGenerator.h"
#include "generators/decimals/MDecimalSubtractionDiagramsOptions.h"

// A smaller decimal taken from a larger one with the regrouping asked for, shown as base-ten
// blocks unbundled where a place must lend and crossed out where they are taken away.
class MDecimalSubtractionDiagramsGenerator : public MDecimalDiagramsGenerator<MDecimalSubtractionDiagramsOptions>
{
    ZV_DECLARE_SERIAL(MDecimalSubtractionDiagramsGenerator)

public:
    static constexpr qint32 kKindCode = 719;

    MDecimalSubtractionDiagramsGenerator();

    // Appends the digits and the point of one minuend and subtrahend to the two empty texts
    // and aligns them; zero: 1 two columns that must regroup, 2 inner zeros allowed, else 0.
    static void makeOperands(
        CString& minuend, CString& subtrahend, int regroup, int highestPlace, int lowestPlace, int zero);

    MDecimalSubtractionDiagramsOptions* dialog() { return options(); }

protected:
    bool drawOperands(MVerticalCalculation& calculation, CString& top, CString& bottom, CString& result) override;
    MShape* makeDiagram(const MVerticalCalculation& calculation, bool& usable) override;
    void moveCompletionParts(MShape& diagram, MShape& answer) override;
    bool combine(const CString& top, const CString& bottom, CString& result) override;
};
