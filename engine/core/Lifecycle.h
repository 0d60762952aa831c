#pragma once
// Internal: delivers lifecycle calls, each guarded so a throwing component is logged, not fatal.
class Component;
class GameObject;

namespace Lifecycle {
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
