#pragma once
// Internal: delivers lifecycle calls, each guarded so a throwing component is logged, not fatal.
#include <exception>

class Component;
class GameObject;

namespace Lifecycle {
// Logs "<what> on '<object>' threw[: detail]".
void ReportThrow(Component* c, const char* what, const char* detail);

// Runs a callback of a component; an exception is logged and the frame goes on.
template <class F>
void Guard(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportThrow(c, what, e.what());
    } catch (...) {
        ReportThrow(c, what, nullptr);
    }
}

void CallAwake(Component* c);
void CallOnEnable(Component* c);
void CallOnDisable(Component* c);
void CallOnDestroy(Component* c);
// Brings a component up to date with its object's state: Awake, OnEnable or OnDisable as due.
void Sync(Component* c);
// Defers first-time Awake while a construction scope is open.
void DeferAwake(Component* c);
// Called when a component leaves the active, enabled state (its routines stop).
void OnDeactivated(Component* c);
}  // namespace Lifecycle
