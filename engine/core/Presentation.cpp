/*
 * Keeps a list of catch-up functions and runs them in the order they were added.
 */
#include "engine/core/Presentation.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"

namespace {
std::vector<Presentation::CatchUpFn>& Hooks() {
    // Function-local, so it exists before a static initialiser elsewhere adds to it.
    static std::vector<Presentation::CatchUpFn> hooks;
    return hooks;
}
}  // namespace

bool Presentation::Drawn() {
    return !Application::isHeadless();
}

void Presentation::CatchUp() {
    for (CatchUpFn fn : Hooks()) fn();
}

void Presentation::AddCatchUp(CatchUpFn fn) {
    auto& hooks = Hooks();
    if (std::find(hooks.begin(), hooks.end(), fn) == hooks.end()) hooks.push_back(fn);
}
