/*
 * Parses the command line, then runs either a batch or one game and returns its exit code.
 */
#include "app/Batch.h"
#include "app/GameRun.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    if (IsBatch(options)) return RunBatch(options);
    return RunGame(options);
}
