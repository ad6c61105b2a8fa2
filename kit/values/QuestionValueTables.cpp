/*
 * Holds three constant tables, people, relatives and right-triangle side lengths, and hands each
 * out as a read-only span. The spans view the arrays themselves and the texts are literals, so
 * spans, rows and pointers taken from them stay valid for the whole run and need no locking. The
 * random pickers draw a row by index or by counting through the rows, so a row that stands twice
 * is twice as likely, and reordering rows changes what a given draw yields.
 */
#include "kit/values/QuestionValueTables.h"

#include <array>

namespace {

// The people and relatives share these four texts. The third column is the possessive that stands
// before a noun, so "her" there pairs with "his", not with "him".
constexpr const char* kPersonHe = "he";
constexpr const char* kPersonHis = "his";
constexpr const char* kPersonShe = "she";
constexpr const char* kPersonHer = "her";

// The size is written out: more rows than 86 fail to compile, while fewer would leave rows of null
// pointers at the end, which a draw over size() could pick. Change the number together with the
// rows.
constexpr std::array<PersonRow, 86> kPeopleRows { {
    { "Zedu", kPersonHe, kPersonHis },
    { "Heather", kPersonShe, kPersonHer },
    { "Vire", kPersonHe, kPersonHis },
    { "Jimmy", kPersonHe, kPersonHis },
    { "Wilbur", kPersonHe, kPersonHis },
    { "Mary", kPersonShe, kPersonHer },
    { "Bill", kPersonHe, kPersonHis },
    { "John", kPersonHe, kPersonHis },
    { "Lisa", kPersonShe, kPersonHer },
    { "Jennifer", kPersonShe, kPersonHer },
    { "Rob", kPersonHe, kPersonHis },
    { "Paul", kPersonHe, kPersonHis },
    { "Krystal", kPersonShe, kPersonHer },
    { "Shayna", kPersonShe, kPersonHer },
    { "Amy", kPersonShe, kPersonHer },
    { "Beth", kPersonShe, kPersonHer },
    { "Ndiba", kPersonHe, kPersonHis },
    { "Asanji", kPersonHe, kPersonHis },
    { "Mofor", kPersonHe, kPersonHis },
    { "Kristin", kPersonShe, kPersonHer },
    { "Brenda", kPersonShe, kPersonHer },
    { "Shawna", kPersonShe, kPersonHer },
    { "Perry", kPersonHe, kPersonHis },
    { "Adam", kPersonHe, kPersonHis },
    { "Jill", kPersonShe, kPersonHer },
    { "Jack", kPersonHe, kPersonHis },
    { "James", kPersonHe, kPersonHis },
    { "Mark", kPersonHe, kPersonHis },
    { "Ted", kPersonHe, kPersonHis },
    { "Kim", kPersonShe, kPersonHer },
    { "Mei", kPersonShe, kPersonHer },
    { "Jenny", kPersonShe, kPersonHer },
    { "Julio", kPersonHe, kPersonHis },
    { "Jose", kPersonHe, kPersonHis },
    { "Joe", kPersonHe, kPersonHis },
    { "Maria", kPersonShe, kPersonHer },
    { "Julia", kPersonShe, kPersonHer },
    { "Jessica", kPersonShe, kPersonHer },
    { "Lea", kPersonShe, kPersonHer },
    { "Eugene", kPersonHe, kPersonHis },
    { "Jacob", kPersonHe, kPersonHis },
    { "Emily", kPersonShe, kPersonHer },
    { "Jasmine", kPersonShe, kPersonHer },
    { "Natalie", kPersonShe, kPersonHer },
    { "Gabriella", kPersonShe, kPersonHer },
    { "Ashley", kPersonShe, kPersonHer },
    { "Amanda", kPersonShe, kPersonHer },
    { "Kayla", kPersonShe, kPersonHer },
    { "Chelsea", kPersonShe, kPersonHer },
    { "Nicole", kPersonShe, kPersonHer },
    { "Stephanie", kPersonShe, kPersonHer },
    { "Daniel", kPersonHe, kPersonHis },
    { "Danielle", kPersonShe, kPersonHer },
    { "Scott", kPersonHe, kPersonHis },
    { "Dan", kPersonHe, kPersonHis },
    { "Ryan", kPersonHe, kPersonHis },
    { "Alberto", kPersonHe, kPersonHis },
    { "Eduardo", kPersonHe, kPersonHis },
    { "Carlos", kPersonHe, kPersonHis },
    { "Castel", kPersonHe, kPersonHis },
    { "Elisa", kPersonShe, kPersonHer },
    { "Micaela", kPersonShe, kPersonHer },
    { "Cody", kPersonHe, kPersonHis },
    { "DeShawn", kPersonHe, kPersonHis },
    { "Trevon", kPersonHe, kPersonHis },
    { "Willie", kPersonHe, kPersonHis },
    { "Darryl", kPersonHe, kPersonHis },
    { "Imani", kPersonShe, kPersonHer },
    { "Shanice", kPersonShe, kPersonHer },
    { "Aliyah", kPersonShe, kPersonHer },
    { "Molly", kPersonShe, kPersonHer },
    { "Kathryn", kPersonShe, kPersonHer },
    { "Ming", kPersonShe, kPersonHer },
    { "Stefan", kPersonHe, kPersonHis },
    { "Arjun", kPersonHe, kPersonHis },
    { "Kali", kPersonShe, kPersonHer },
    { "Shreya", kPersonShe, kPersonHer },
    { "Anjali", kPersonShe, kPersonHer },
    { "Pranav", kPersonHe, kPersonHis },
    { "Abhasra", kPersonShe, kPersonHer },
    { "Jaidee", kPersonShe, kPersonHer },
    { "Sumalee", kPersonShe, kPersonHer },
    { "Norachai", kPersonHe, kPersonHis },
    { "Sarawong", kPersonHe, kPersonHis },
    { "Totsakan", kPersonHe, kPersonHis },
    { "Huong", kPersonShe, kPersonHer },
} };

// "cousin" stands twice, once with each set of pronouns, so the word alone does not settle the
// pronoun; take all three texts from the same row. Four rows read "he" and four "she".
constexpr std::array<PersonRow, 8> kRelativeRows { {
    { "father", kPersonHe, kPersonHis },
    { "mother", kPersonShe, kPersonHer },
    { "cousin", kPersonHe, kPersonHis },
    { "cousin", kPersonShe, kPersonHer },
    { "aunt", kPersonShe, kPersonHer },
    { "uncle", kPersonHe, kPersonHis },
    { "grandmother", kPersonShe, kPersonHer },
    { "grandfather", kPersonHe, kPersonHis },
} };

// Each row satisfies a² + b² = c², as in 9 + 16 = 25 for the first. Multiples such as 6, 8, 10 are
// absent, so a caller that wants them has to scale a row. The hypotenuses are not in order: 61
// comes before 37, and 20 leads both 20, 21, 29 and 20, 99, 101. A search by largest side
// therefore has to go through all the rows instead of stopping at the first that is too long.
constexpr std::array<PythagoreanTriple, 48> kPrimitiveTripleRows { {
    { 3, 4, 5 },
    { 5, 12, 13 },
    { 7, 24, 25 },
    { 8, 15, 17 },
    { 9, 40, 41 },
    { 11, 60, 61 },
    { 12, 35, 37 },
    { 13, 84, 85 },
    { 15, 112, 113 },
    { 16, 63, 65 },
    { 17, 144, 145 },
    { 19, 180, 181 },
    { 20, 21, 29 },
    { 20, 99, 101 },
    { 21, 220, 221 },
    { 23, 264, 265 },
    { 24, 143, 145 },
    { 25, 312, 313 },
    { 27, 364, 365 },
    { 28, 45, 53 },
    { 28, 195, 197 },
    { 29, 420, 421 },
    { 31, 480, 481 },
    { 32, 255, 257 },
    { 33, 56, 65 },
    { 33, 544, 545 },
    { 35, 612, 613 },
    { 36, 77, 85 },
    { 36, 323, 325 },
    { 37, 684, 685 },
    { 39, 80, 89 },
    { 39, 760, 761 },
    { 40, 399, 401 },
    { 41, 840, 841 },
    { 43, 924, 925 },
    { 44, 117, 125 },
    { 44, 483, 485 },
    { 48, 55, 73 },
    { 48, 575, 577 },
    { 51, 140, 149 },
    { 52, 165, 173 },
    { 52, 675, 677 },
    { 56, 783, 785 },
    { 57, 176, 185 },
    { 60, 91, 109 },
    { 60, 221, 229 },
    { 60, 899, 901 },
    { 65, 72, 97 },
} };

} // namespace

// The array converts to a span without copying, and the span carries the row count, so callers
// need no separate constant.
std::span<const PersonRow> peopleTable()
{
    return kPeopleRows;
}

// The rows have the same type as the people, so one routine can assign from either table.
std::span<const PersonRow> relativesTable()
{
    return kRelativeRows;
}

// The smallest hypotenuse is 5, so a limit below 5 on the sides leaves no row to choose.
std::span<const PythagoreanTriple> pythagoreanTriples()
{
    return kPrimitiveTripleRows;
}
