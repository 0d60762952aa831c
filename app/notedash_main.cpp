#include "app/GameRun.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    return RunGame(options);
}
