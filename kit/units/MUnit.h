#pragma once

#include "core/model/CString.h"
#include <QtCore/QtGlobal>
#include <optional>

// The four texts of one unit of measure. A count of exactly 1 reads the singular forms,
// any other count the plural ones.
struct MUnit
{
    CString singular;
    CString plural;
    CString abbreviation;
    CString abbreviationPlural;

    bool operator==(const MUnit& other) const = default;
};

// One exact conversion fact: num of a equal den of b (2 cups = 1 pint is num 2, a cup,
// den 1, b pint). A plain value: copies carry their own texts.
struct MUnitConversion
{
    qint32 num = 0;
    qint32 den = 0;
    MUnit a;
    MUnit b;

    bool operator==(const MUnitConversion& other) const = default;
};

// The units, in their table order: customary length, weight and volume, then metric
// length, mass and volume.
enum class UnitId : int
{
    Yard,
    Mile,
    Foot,
    Inch,
    Pound,
    Ton,
    Ounce,
    Quart,
    Gallon,
    FluidOunce,
    Pint,
    Cup,
    Tablespoon,
    Teaspoon,
    Millimeter,
    Centimeter,
    Decimeter,
    Meter,
    Dekameter,
    Hectometer,
    Kilometer,
    Milligram,
    Centigram,
    Decigram,
    Gram,
    Dekagram,
    Hectogram,
    Kilogram,
    Milliliter,
    Centiliter,
    Deciliter,
    Liter,
    Dekaliter,
    Hectoliter,
    Kiloliter,
    Count
};

// The conversion facts, in their table order: customary, metric, customary to metric
// rounded to small whole numbers, and customary to metric to four or five digits.
enum class ConversionId : int
{
    YardsPerMile,
    FeetPerMile,
    InchesPerFoot,
    InchesPerYard,
    FeetPerYard,
    PoundsPerTon,
    OuncesPerPound,
    QuartsPerGallon,
    FluidOuncesPerGallon,
    PintsPerQuart,
    CupsPerPint,
    FluidOuncesPerCup,
    TablespoonsPerFluidOunce,
    TeaspoonsPerTablespoon,
    MillimetersPerMeter,
    CentimetersPerMeter,
    DecimetersPerMeter,
    MetersPerDekameter,
    MetersPerHectometer,
    MetersPerKilometer,
    MillimetersPerCentimeter,
    MilligramsPerGram,
    CentigramsPerGram,
    DecigramsPerGram,
    GramsPerDekagram,
    GramsPerHectogram,
    GramsPerKilogram,
    MilligramsPerCentigram,
    MillilitersPerLiter,
    CentilitersPerLiter,
    DecilitersPerLiter,
    LitersPerDekaliter,
    LitersPerHectoliter,
    LitersPerKiloliter,
    MillilitersPerCentiliter,
    FeetToMetersRounded,
    InchesToCentimetersRounded,
    MilesToKilometersRounded,
    KilogramsToPoundsRounded,
    OuncesToGramsRounded,
    LitersToGallonsRounded,
    QuartsToLitersRounded,
    FeetToMeters,
    InchesToCentimeters,
    MilesToKilometers,
    KilogramsToPounds,
    OuncesToGrams,
    LitersToGallons,
    QuartsToLiters,
    Count
};

constexpr int kUnitCount = static_cast<int>(UnitId::Count);
constexpr int kUnitConversionCount = static_cast<int>(ConversionId::Count);

// The tables are built on first use and never change, so worker threads read them freely.
const MUnit& unitOf(UnitId id);
const MUnitConversion& conversionOf(ConversionId id);
// By table index; null outside the table.
const MUnit* unitAt(int index);
const MUnitConversion* conversionAt(int index);
// The unit one of whose four texts equals the text exactly (case-sensitively); no two units
// share a text. Empty when none does.
std::optional<UnitId> findUnitByText(const CString& text);

// The same fact read the other way round: num and den, a and b trade places.
MUnitConversion invertConversion(MUnitConversion conversion);
