#pragma once

class MExpression;

// The form in which a student reads a worked value: a whole number, a decimal, a fraction
// (or mixed number) of whole numbers, or anything else (a root, a power left unworked, a
// variable). A wrong choice in another form than the right one's is told apart unsolved.
enum class ValueForm
{
    Whole,
    Decimal,
    Fraction,
    Other
};

ValueForm valueForm(const MExpression& value);

// A wrong value a student could give for the right one: in its form, where an answer in
// whole numbers asks for a whole number and any other number form for one of the number
// forms (never a root or an unworked power).
bool inFormOf(const MExpression& wrong, const MExpression& right);
