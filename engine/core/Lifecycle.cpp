/*
 * Delivers component callbacks behind an exception guard and holds back first Awakes while objects
 * are being built. Sync puts components on the deferred list, and the end of the outermost
 * construction scope syncs them in that order. Depth and list are unlocked globals, so scopes
 * belong on one thread.
 */
#include "engine/core/Lifecycle.h"

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/routine/Routine.h"

namespace {

int g_scopeDepth = 0;
std::vector<Handle<Component>> g_deferred;

}  // namespace

namespace Lifecycle {

void ReportThrow(Component* c, const char* what, const char* detail) {
    if (detail)
        Debug::LogError(fmt::format("{} on '{}' threw: {}", what, c->name(), detail));
    else
        Debug::LogError(fmt::format("{} on '{}' threw", what, c->name()));
}

void CallAwake(Component* c) { Guard(c, "Awake", [&] { c->Awake(); }); }
void CallOnEnable(Component* c) { Guard(c, "OnEnable", [&] { c->OnEnable(); }); }
void CallOnDisable(Component* c) { Guard(c, "OnDisable", [&] { c->OnDisable(); }); }
void CallOnDestroy(Component* c) { Guard(c, "OnDestroy", [&] { c->OnDestroy(); }); }

void OnDeactivated(Component* c) { Routines::StopAllOf(c); }

void DeferAwake(Component* c) { g_deferred.emplace_back(c); }

}  // namespace Lifecycle

ConstructionScope::ConstructionScope() { ++g_scopeDepth; }

ConstructionScope::~ConstructionScope() {
    // The depth is already 0 during the flush, so Sync wakes components instead of deferring them
    // again. A scope closed inside an Awake flushes and clears this same list.
    if (--g_scopeDepth > 0) return;
    // Awake may build more objects, which land at the end of the same list.
    for (size_t i = 0; i < g_deferred.size(); ++i) {
        if (Component* c = g_deferred[i].get()) Lifecycle::Sync(c);
    }
    g_deferred.clear();
}

bool ConstructionScope::IsOpen() { return g_scopeDepth > 0; }
