#pragma once
// --levels A-B --seeds A-B: every level/seed pair played headless by the built-in player in one
// process, each from fresh progress as a run of its own would be, a report each.
struct Options;

int RunBatch(const Options& options);
