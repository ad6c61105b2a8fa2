#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings every fraction-division word-problem topic stores, in stored order. The topics
// differ only in the wording list (its control, its default and its length).
struct FractionDivisionWordFields
{
    qint32 provide;                 // 0 nothing, 1 a work area to complete, 2 the full diagram
    qint32 multiplicationEquation;  // also write a multiplication equation
    qint32 divisionEquation;        // also write a division equation
    qint32 wording;                 // index into the topic's wording list
    qint32 representation;          // 0 none, 1 tape diagram, 2 number line, 3 double number line
    qint32 fractionForm;            // numbers above 1 as 0 mixed numbers, 1 improper fractions
    qint32 allowCommonDenominators; // two fractions of the problem may share a denominator
    qint32 numberOfGroups;          // 0 whole number, 1 fraction
    qint32 amountInEachGroup;       // 0 whole number, 1 unit fraction, 2 non-unit fraction
    qint32 totalAmount;             // 0 whole number, 1 fraction
};

// The record of a topic of this group: the shared fields with the topic's wording radio group
// (named by its first button), its default wording and its last wording index.
QList<MOptionField<FractionDivisionWordFields>> fractionDivisionWordTableFields(
    const char* wordingControl, qint32 wordingDefault, qint32 lastWording);

// Whether the kit can find any problem for these kinds: a whole total cannot be a unit
// fraction taken a fractional number of times, nor a fraction a whole number of whole
// amounts. Both dialogs switch away from these; a topic's rules keep them out of a file too.
bool fractionDivisionKindsAdmitProblem(const FractionDivisionWordFields& f);

// The shared controls, captioned in the translation context of the topic's dialog class.
namespace fractiondivisionword {
// "groupBox" "Representations": None, Tape diagram, Number line, Double number line.
ZvNodeDecl representationGroup(const char* context);
// "groupBox_3" "Provide": Nothing, Work area to be completed, Full representation.
ZvNodeDecl provideGroup(const char* context);
// "groupBox_5" "Fractions": Mixed, Improper.
ZvNodeDecl fractionsGroup(const char* context);
// "groupBox_4" "Also find": the two equation check boxes.
ZvNodeDecl alsoFindGroup(const char* context);
// "checkBoxAllowCommonDenominators".
ZvNodeDecl commonDenominatorsCheck(const char* context);
// The three kinds of the complexity row: "groupBox_10" total amount, "groupBox_9" amount in
// each group, "groupBox_6" number of groups.
ZvNodeDecl totalAmountGroup(const char* context);
ZvNodeDecl amountInEachGroupGroup(const char* context);
ZvNodeDecl numberOfGroupsGroup(const char* context);
// A sign between the groups of the complexity row ("label" "÷", "label_2" "=").
ZvNodeDecl signLabel(const char* context, const char* name, const char* sign);
} // namespace fractiondivisionword

// The dialog every fraction-division word-problem topic shares: the fields above and the
// enabling every such dialog applies. A topic adds its controls, presets and the enabling of
// its complexity row (calling this one's updateEnabling first).
class MFractionDivisionWordOptions : public MTopicOptions<FractionDivisionWordFields>
{
protected:
    // bareDivisionWording: the wording index of "X÷Y", which has no equations to write.
    MFractionDivisionWordOptions(const MOptionTable<FractionDivisionWordFields>& table, qint32 bareDivisionWording,
        QWidget* parent);

    // The provide buttons only mean something with a diagram; the equation boxes only where
    // the question is more than the bare division.
    void updateEnabling() override;

private:
    qint32 m_bareDivisionWording;
};
