#pragma once

class MRealWorldData;

// The catalogue's groups of set ids.
constexpr int kFirstItemSet = 2, kLastItemSet = 23;
constexpr int kFirstSampleSet = 101, kLastSampleSet = 116;
constexpr int kFirstSeriesSet = 201, kLastSeriesSet = 218;
constexpr int kFirstCountSet = 300, kLastCountSet = 302;

// Builds set id into a cleared data set: its id, texts (of the unit system or coin drawn for
// this build) and values, with row names for the stored tables. count is used only by the
// sets that draw their values. False, with nothing built, for an id of no set.
bool buildRealWorldSet(MRealWorldData& data, int id, int count);

// Draws the values of data's built set again in the variant (unit system or coin) its build
// drew, keeping its id and texts: the stored table whole again with the names that build
// translated, or count new draws. False, with nothing changed, when data holds no built set.
bool redrawRealWorldValues(MRealWorldData& data, int count);
