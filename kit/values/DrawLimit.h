#pragma once

// Every "draw again until it suits" loop of the kit stops after this many draws and reports
// failure, so settings that admit no value end a question build instead of hanging it.
constexpr int kMaxKitDraws = 10000;
