/*
 * Supplies the ratio dialogs with two ready-made radio groups and puts a finished pair of figures
 * into a question. The order of the radios carries meaning, because the option entries bind each
 * group through its first radio and store a position. The provide setting decides whether the work
 * figure joins the question text or the pair is set as work and answer shapes.
 */
#include "generators/ratios/RatioTopicSteps.h"

#include "app/forms/ZvFormDecl.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>

namespace {

// Free functions have no tr() of their own, so the texts are looked up in one fixed context,
// whichever ratio dialog asks for them.
QString ratioGroupText(const char* source) { return QCoreApplication::translate("MTopicOptions", source); }

} // namespace

ZvNodeDecl ratioProvideGroup(const QString& boxName)
{
    using namespace zvform;
    const QString provideGroup = QStringLiteral("buttonGroupProvide");
    return group(boxName, ratioGroupText("Provide"),
        { radio(QStringLiteral("radioButtonProvideBlank"), ratioGroupText("Nothing"), provideGroup),
            radio(QStringLiteral("radioButtonProvideWorkArea"), ratioGroupText("Work area to be completed"),
                provideGroup),
            radio(QStringLiteral("radioButtonProvideFullRepresentation"), ratioGroupText("Full representation"),
                provideGroup) });
}

ZvNodeDecl ratioRepresentationsGroup()
{
    using namespace zvform;
    const QString representationGroup = QStringLiteral("buttonGroupRepresentation");
    const auto r = [&](const char* name, const char* text) {
        return radio(QLatin1String(name), ratioGroupText(text), representationGroup);
    };
    // Positions run from 0 for "None" to 5 for "Graph"; a new radio put anywhere but last would
    // shift the stored numbers after it.
    return group(QStringLiteral("groupBox"), ratioGroupText("Representations"),
        { r("radioButtonUseAny", "None"), r("radioButtonUseBatch", "Batch diagram"),
            r("radioButtonUseBarDiagram", "Tape diagram"),
            r("radioButtonUseDoubleNumberLine", "Double number line"), r("radioButtonUseTable", "Table"),
            r("radioButtonUseGraph", "Graph") });
}

void placeRatioRepresentation(MExpQuestion& question, MMathList& questionContent, int provide,
    std::unique_ptr<MShape> work, std::unique_ptr<MShape> answer)
{
    if (provide == ProvideFullRepresentation) {
        questionContent.appendLine(MMathList(MMathObject(CString())));
        // Without a work figure the content gains just the empty line.
        if (work) {
            MMathList figureLine;
            figureLine.appendShape(work.release());
            questionContent.appendLine(figureLine);
        }
        // The answer figure is still held by its unique_ptr here and is freed on return.
        return;
    }
    if (!work)
        work = std::make_unique<MShape>(CString());
    if (!answer)
        answer = std::make_unique<MShape>(CString());
    // Both pointers are non-null by now, and release() ends this function's ownership of them.
    question.setWorkShape(work.release());
    question.setAnswerShape(answer.release());
    question.setAlwaysShowWorkShape(1);
    question.setStillShowAnswerWithWorkShape(1);
}
