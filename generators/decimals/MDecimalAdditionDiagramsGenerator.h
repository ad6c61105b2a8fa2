#pragma once

#include "generators/decimals/MDecimalAdditionDiagramsOptions.h"
#include "generators/decimals/MDecimalDiagramsGenerator.h"

// Two decimals of the same places added with the exact regroupings asked for, shown as
// base-ten blocks put together and regrouped stage by stage.
class MDecimalAdditionDiagramsGenerator : public MDecimalDiagramsGenerator<MDecimalAdditionDiagramsOptions>
{
    ZV_DECLARE_SERIAL(MDecimalAdditionDiagramsGenerator)

public:
    static constexpr qint32 kKindCode = 717;

    MDecimalAdditionDiagramsGenerator();

    // Appends the digits, then the point, of one pair of operands to the two empty texts:
    // no digit is 0, a ones digit is 1 in both.
    static void makeOperands(CString& top, CString& bottom, int regroupings, int highestPlace, int lowestPlace);

    MDecimalAdditionDiagramsOptions* dialog() { return options(); }

protected:
    bool drawOperands(MVerticalCalculation& calculation, CString& top, CString& bottom, CString& result) override;
    MShape* makeDiagram(const MVerticalCalculation& calculation, bool& usable) override;
    void moveCompletionParts(MShape& diagram, MShape& answer) override;
    bool combine(const CString& top, const CString& bottom, CString& result) override;
};
