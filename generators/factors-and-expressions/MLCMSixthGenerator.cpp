#include "generators/factors-and-expressions/MLCMSixthGenerator.h"

#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"

ZV_IMPLEMENT_SERIAL(MLCMSixthGenerator, "CObject", 1)

MLCMSixthGenerator::MLCMSixthGenerator()
    : MGCFLCMGenerator(kLCMSixthTable, kKindCode, { "Find the LCM: ", "Find the LCM of each.", "Finding the LCM" })
{
}

std::unique_ptr<MQueryOptions> MLCMSixthGenerator::createOptionsDialog()
{
    return std::make_unique<MLCMSixthOptions>();
}

bool MLCMSixthGenerator::buildNumbers(FactorQuestion& question)
{
    // A set whose multiple is one of its numbers (that number a multiple of the others) asks
    // for nothing new; only a few questions may be such a set.
    const bool allowEqual = randomChance(numberCount() == 2 ? 8 : 13);
    const int commonFactor = randomChance(5) ? 1 : drawMultiplier(4);
    for (int draw = 0; draw < kDrawCap; ++draw) {
        if (!drawNumberSet(commonFactor, question))
            return false;
        int m = 1;
        for (int number : question.numbers)
            m = lcm(m, number);
        if (!allowEqual && question.numbers.contains(m))
            continue;
        int g = question.numbers.at(0);
        int product = 1;
        for (int number : question.numbers) {
            g = gcd(g, number);
            product *= number;
        }
        question.answer = m;
        question.related = { g, product };
        return true;
    }
    return false;
}
