/*
 * Keeps the units and conversion facts as two constant tables of literals and turns them, on first
 * use, into tables of MUnit and MUnitConversion values. The lookups return references or pointers
 * into those built tables, which live until the program ends. Building the conversions reads the
 * units through unitOf, so the unit table is complete first; the dependency must stay one-way. A
 * row is found by its enum value, so rows and enumerators have to be added, removed or moved
 * together.
 */
#include "kit/units/MUnit.h"

#include <array>
#include <utility>

namespace {

// Plain pointers to literals, so that the table can be constexpr; unitTable makes the CString
// texts from them. Too many rows fail to compile, but a missing row compiles and leaves null
// pointers in the last entry.
struct UnitRow
{
    const char* singular;
    const char* plural;
    const char* abbreviation;
    const char* abbreviationPlural;
};

// In the order of UnitId.
constexpr std::array<UnitRow, kUnitCount> kUnitRows { {
    { "yard", "yards", "yd", "yds" },
    { "mile", "miles", "mi", "mi" },
    { "foot", "feet", "ft", "ft" },
    { "inch", "inches", "in", "in" },
    { "pound", "pounds", "lb", "lbs" },
    { "ton", "tons", "t", "t" },
    { "ounce", "ounces", "oz", "oz" },
    { "quart", "quarts", "qt", "qts" },
    { "gallon", "gallons", "gal", "gal" },
    { "fluid ounce", "fluid ounces", "fl oz", "fl oz" },
    { "pint", "pints", "pt", "pts" },
    { "cup", "cups", "C", "C" },
    { "tablespoon", "tablespoons", "tbsp", "tbsps" },
    { "teaspoon", "teaspoons", "tsp", "tsps" },
    { "millimeter", "millimeters", "mm", "mm" },
    { "centimeter", "centimeters", "cm", "cm" },
    { "decimeter", "decimeters", "dm", "dm" },
    { "meter", "meters", "m", "m" },
    { "dekameter", "dekameters", "dam", "dam" },
    { "hectometer", "hectometers", "hm", "hm" },
    { "kilometer", "kilometers", "km", "km" },
    { "milligram", "milligrams", "mg", "mg" },
    { "centigram", "centigrams", "cg", "cg" },
    { "decigram", "decigrams", "dg", "dg" },
    { "gram", "grams", "g", "g" },
    { "dekagram", "dekagrams", "dag", "dag" },
    { "hectogram", "hectograms", "hg", "hg" },
    { "kilogram", "kilograms", "kg", "kg" },
    { "milliliter", "milliliters", "mL", "mL" },
    { "centiliter", "centiliters", "cL", "cL" },
    { "deciliter", "deciliters", "dL", "dL" },
    { "liter", "liters", "L", "L" },
    { "dekaliter", "dekaliters", "daL", "daL" },
    { "hectoliter", "hectoliters", "hL", "hL" },
    { "kiloliter", "kiloliters", "kL", "kL" },
} };

// Names its units by id, so a unit's texts are written once, in kUnitRows. The row 82, Foot, 25,
// Meter reads 82 feet = 25 meters. The inch to centimeter fact stands in both the rounded and the
// precise group with the same numbers, so those two ids give equal conversions.
struct ConversionRow
{
    qint32 num;
    UnitId a;
    qint32 den;
    UnitId b;
};

using UnitKey = UnitId;

// In the order of ConversionId: num of a equal den of b.
constexpr std::array<ConversionRow, kUnitConversionCount> kConversionRows { {
    // customary
    { 1760, UnitKey::Yard, 1, UnitKey::Mile },
    { 5280, UnitKey::Foot, 1, UnitKey::Mile },
    { 12, UnitKey::Inch, 1, UnitKey::Foot },
    { 36, UnitKey::Inch, 1, UnitKey::Yard },
    { 3, UnitKey::Foot, 1, UnitKey::Yard },
    { 2000, UnitKey::Pound, 1, UnitKey::Ton },
    { 16, UnitKey::Ounce, 1, UnitKey::Pound },
    { 4, UnitKey::Quart, 1, UnitKey::Gallon },
    { 128, UnitKey::FluidOunce, 1, UnitKey::Gallon },
    { 2, UnitKey::Pint, 1, UnitKey::Quart },
    { 2, UnitKey::Cup, 1, UnitKey::Pint },
    { 8, UnitKey::FluidOunce, 1, UnitKey::Cup },
    { 2, UnitKey::Tablespoon, 1, UnitKey::FluidOunce },
    { 3, UnitKey::Teaspoon, 1, UnitKey::Tablespoon },
    // metric
    { 1000, UnitKey::Millimeter, 1, UnitKey::Meter },
    { 100, UnitKey::Centimeter, 1, UnitKey::Meter },
    { 10, UnitKey::Decimeter, 1, UnitKey::Meter },
    { 10, UnitKey::Meter, 1, UnitKey::Dekameter },
    { 100, UnitKey::Meter, 1, UnitKey::Hectometer },
    { 1000, UnitKey::Meter, 1, UnitKey::Kilometer },
    { 10, UnitKey::Millimeter, 1, UnitKey::Centimeter },
    { 1000, UnitKey::Milligram, 1, UnitKey::Gram },
    { 100, UnitKey::Centigram, 1, UnitKey::Gram },
    { 10, UnitKey::Decigram, 1, UnitKey::Gram },
    { 10, UnitKey::Gram, 1, UnitKey::Dekagram },
    { 100, UnitKey::Gram, 1, UnitKey::Hectogram },
    { 1000, UnitKey::Gram, 1, UnitKey::Kilogram },
    { 10, UnitKey::Milligram, 1, UnitKey::Centigram },
    { 1000, UnitKey::Milliliter, 1, UnitKey::Liter },
    { 100, UnitKey::Centiliter, 1, UnitKey::Liter },
    { 10, UnitKey::Deciliter, 1, UnitKey::Liter },
    { 10, UnitKey::Liter, 1, UnitKey::Dekaliter },
    { 100, UnitKey::Liter, 1, UnitKey::Hectoliter },
    { 1000, UnitKey::Liter, 1, UnitKey::Kiloliter },
    { 10, UnitKey::Milliliter, 1, UnitKey::Centiliter },
    // customary to metric, rounded to small whole numbers
    { 82, UnitKey::Foot, 25, UnitKey::Meter },
    { 100, UnitKey::Inch, 254, UnitKey::Centimeter },
    { 10, UnitKey::Mile, 16, UnitKey::Kilometer },
    { 10, UnitKey::Kilogram, 22, UnitKey::Pound },
    { 10, UnitKey::Ounce, 283, UnitKey::Gram },
    { 38, UnitKey::Liter, 10, UnitKey::Gallon },
    { 20, UnitKey::Quart, 19, UnitKey::Liter },
    // customary to metric, to four or five significant digits
    { 10000, UnitKey::Foot, 3048, UnitKey::Meter },
    { 100, UnitKey::Inch, 254, UnitKey::Centimeter },
    { 10000, UnitKey::Mile, 16093, UnitKey::Kilometer },
    { 10000, UnitKey::Kilogram, 22046, UnitKey::Pound },
    { 10000, UnitKey::Ounce, 283495, UnitKey::Gram },
    { 10000, UnitKey::Liter, 2642, UnitKey::Gallon },
    { 10000, UnitKey::Quart, 9463, UnitKey::Liter },
} };

// The local static is filled by the first call; the language makes other threads that arrive
// meanwhile wait until it is complete.
const std::array<MUnit, kUnitCount>& unitTable()
{
    static const std::array<MUnit, kUnitCount> table = [] {
        std::array<MUnit, kUnitCount> units;
        for (int i = 0; i < kUnitCount; ++i) {
            const UnitRow& row = kUnitRows[i];
            units[i] = MUnit { row.singular, row.plural, row.abbreviation, row.abbreviationPlural };
        }
        return units;
    }();
    return table;
}

const std::array<MUnitConversion, kUnitConversionCount>& conversionTable()
{
    // The first call also builds the unit table if nothing has used it yet, through unitOf below.
    static const std::array<MUnitConversion, kUnitConversionCount> table = [] {
        std::array<MUnitConversion, kUnitConversionCount> rows;
        for (int i = 0; i < kUnitConversionCount; ++i) {
            const ConversionRow& row = kConversionRows[i];
            // The rows list num, a, den, b, while MUnitConversion lists num, den, a, b, hence the
            // changed order here. Both units are copied into the conversion.
            rows[i] = MUnitConversion { row.num, row.den, unitOf(row.a), unitOf(row.b) };
        }
        return rows;
    }();
    return table;
}

} // namespace

// The id is not range-checked: UnitId::Count or a cast from an unchecked number would read past
// the table. Use unitAt for a number that may be out of range.
const MUnit& unitOf(UnitId id)
{
    return unitTable()[static_cast<int>(id)];
}

// Unchecked in the same way; conversionAt is the checked form.
const MUnitConversion& conversionOf(ConversionId id)
{
    return conversionTable()[static_cast<int>(id)];
}

// Accepts 0 (yard) to kUnitCount - 1 (kiloliter), so a loop can run until it meets null.
const MUnit* unitAt(int index)
{
    return index >= 0 && index < kUnitCount ? &unitTable()[index] : nullptr;
}

const MUnitConversion* conversionAt(int index)
{
    return index >= 0 && index < kUnitConversionCount ? &conversionTable()[index] : nullptr;
}

// Scans the rows in order and turns the matching index back into an id, which relies on the row
// order. "ft" matches row 2 and gives Foot; "C" gives Cup, while "c" gives nothing. An empty text
// matches no row.
std::optional<UnitId> findUnitByText(const CString& text)
{
    const auto& units = unitTable();
    for (int i = 0; i < kUnitCount; ++i) {
        const MUnit& u = units[i];
        if (text == u.singular || text == u.plural || text == u.abbreviation || text == u.abbreviationPlural)
            return static_cast<UnitId>(i);
    }
    return std::nullopt;
}

// Takes its argument by value, so the texts can be moved out of the copy while the caller's
// conversion stays intact. 12 inches = 1 foot becomes 1 foot = 12 inches, still in the form num of
// a equal den of b; inverting twice restores the fact.
MUnitConversion invertConversion(MUnitConversion conversion)
{
    MUnitConversion inverted;
    inverted.num = conversion.den;
    inverted.den = conversion.num;
    inverted.a = std::move(conversion.b);
    inverted.b = std::move(conversion.a);
    return inverted;
}
