#pragma once

// Kind families the expression files share; kept out of MExpression.h because only the
// implementation needs them.
namespace exprkind {

constexpr bool isTrig(int k)
{
    return k >= 20 && k <= 25;
}
constexpr bool isInverseTrig(int k)
{
    return (k >= 26 && k <= 28) || (k >= 34 && k <= 36);
}
constexpr bool isEmbedded(int k)
{
    return k == 18 || k == 19 || k == 31 || k == 37 || k == 42 || k == 43 || k == 44;
}
// Function applications: abs, root, log, the trigonometric and inverse functions, floor,
// factorial, perm, comb and norm.
constexpr bool isFunction(int k)
{
    return (k >= 15 && k <= 17) || isTrig(k) || (k >= 26 && k <= 28) || (k >= 34 && k <= 36) || (k >= 38 && k <= 41)
        || k == 45;
}
// Kinds whose equality is child by child at the same position.
constexpr bool comparesChildByChild(int k)
{
    return (k >= 20 && k <= 28) || k == 30 || (k >= 33 && k <= 36) || (k >= 38 && k <= 40) || k == 45;
}
// Kinds whose child count is implied by the kind, -1 for those that store their count.
constexpr int impliedChildCount(int k)
{
    switch (k) {
    case 10:
    case 11:
    case 29:
    case 30:
    case 32:
        return -1;
    case 33:
        return 3;
    case 12:
    case 13:
    case 16:
    case 17:
    case 40:
    case 41:
        return 2;
    case 15:
    case 38:
    case 39:
    case 45:
        return 1;
    default:
        if (isTrig(k) || isInverseTrig(k))
            return 1;
        return 0;
    }
}

} // namespace exprkind
