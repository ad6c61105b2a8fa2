#pragma once

class MGenerator;

namespace zvtest {

// Default preferences, this build's edition, an empty unmodified assignment and a log in
// the test's folder; and the same undone when the test ends.
void freshWindowState();
void endWindowState();

// Appends a tally set of count questions drawn from the seed, with both numbers from low to
// high, and announces the change, as adding a set from the topic list does.
MGenerator* addTallySet(int count, int seed, int low = 1, int high = 99);

} // namespace zvtest
