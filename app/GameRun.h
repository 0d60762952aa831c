#pragma once
#include "app/Options.h"

// Sets the process up for one run (data dir, store, assets, log) and plays it; returns the
// process exit code.
int RunGame(const Options& options);
