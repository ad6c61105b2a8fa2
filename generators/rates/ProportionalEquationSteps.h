#pragma once

#include "core/model/CString.h"

#include <array>

class MEquation;
class MExpQuestion;
class MMathList;

// The steps the equivalent-ratio and constant-rate equation topics share. A question names
// two quantities in the fixed ratio a : b (coprime, different, 1 to 10): the amounts a·m and
// b·m stand in its text, a·n and b·n are the follow-up amounts. The student writes the
// dependent quantity as k times the independent one, then finds one value, completes a
// table, or completes the table and plots it.

// The base pair, the multiplier of the text's amounts and that of the follow-up's.
struct ProportionalAmounts
{
    int a = 0;
    int b = 0;
    int m = 0;
    int n = 0;
};

// How the question names the quantities of a and of b.
struct ProportionalWords
{
    CString firstSingular;
    CString firstPlural;
    CString secondSingular;
    CString secondPlural;
    CString firstLetter;
    CString secondLetter;
    // The quantity of a is the independent variable (table's first column, x axis); else b's.
    bool firstIndependent = true;
};

// Every amount of a question stays below this.
constexpr int kProportionalAmountLimit = 30;

// a from 1 to 10 and b from 1 to 10, coprime and different; false at the draw cap.
bool drawProportionalBasePair(int& a, int& b);
// The follow-up multiplier n from 1 to 6, coprime to m and different from it; false at the
// draw cap.
bool drawFollowUpMultiplier(int m, int& n);
// m is 1 for a simplified provided ratio, else 2 to 6; every amount below 30. False at the
// draw cap.
bool drawProportionalAmounts(qint32 providedRatio, ProportionalAmounts& out);

// Hashes of a·m, b·m, a·n and b·n, then 0 and the scenario.
std::array<qint32, 6> proportionalSignature(const ProportionalAmounts& p, int scenario);

// The singular when the count is 1, else the plural.
CString unitWordFor(int count, const CString& singular, const CString& plural);
// The amount as word problems write it.
CString amountText(int count);

// The question list: the text wrapped to the page, its bracketed letters as math.
void setProblemText(MMathList& question, const CString& text);

// dependent = (dependent base / independent base, in lowest terms)·independent.
MEquation proportionalEquation(const ProportionalAmounts& p, const ProportionalWords& w);

// The answer: the equation, then the dependent follow-up amount with its unit word, or the
// full table of six multiples under the letters, or the table with the graph of its points.
MMathList proportionalAnswerList(qint32 complexity, const ProportionalAmounts& p, const ProportionalWords& w);

// The work and answer figures of the table tasks: the table with its first column and the
// row of the text's amounts filled in, the graph to plot on beside it, the missing entries,
// the points and the equation in red. Nothing for "solve for one value".
void placeProportionalFigures(MExpQuestion& question, qint32 complexity, const ProportionalAmounts& p,
    const ProportionalWords& w);

// The amounts of a wrong answer to the last question (offered counts those made so far): for
// the table tasks the reversed base pair or a new one with the same multipliers, the first
// reversed and the second a new pair whose rate has the key's form (whole or a fraction); for
// one value the same or the reversed pair with new multipliers, the first three reversed,
// kept, reversed, so that neither the key's equation nor the reversed one fills the choices.
// False at the draw cap.
bool proportionalWrongAmounts(qint32 complexity, qint32 providedRatio, int offered, const ProportionalAmounts& last,
    ProportionalAmounts& out);
