#include "generators/factors-and-expressions/MGCFSixthGenerator.h"

#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"

ZV_IMPLEMENT_SERIAL(MGCFSixthGenerator, "CObject", 1)

MGCFSixthGenerator::MGCFSixthGenerator()
    : MGCFLCMGenerator(kGCFSixthTable, kKindCode, { "Find the GCF: ", "Find the GCF of each.", "Finding the GCF" })
{
}

std::unique_ptr<MQueryOptions> MGCFSixthGenerator::createOptionsDialog()
{
    return std::make_unique<MGCFSixthOptions>();
}

bool MGCFSixthGenerator::buildNumbers(FactorQuestion& question)
{
    // The forced common factor keeps the answer at 2 or more; only a question allowed a GCF
    // of 1 may, one time in twenty, draw its numbers without one.
    const int commonFactor = fields.allowGCFOne && randomChance(5) ? 1 : drawMultiplier(4);
    if (!drawNumberSet(commonFactor, question))
        return false;
    int g = question.numbers.at(0);
    int m = question.numbers.at(0);
    for (int i = 1; i < question.numbers.size(); ++i) {
        g = gcd(g, question.numbers.at(i));
        m = lcm(m, question.numbers.at(i));
    }
    question.answer = g;
    question.related = { m };
    return true;
}
