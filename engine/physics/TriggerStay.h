#pragma once
// A component that also inherits this hears, after every physics step, each collider still
// inside one of its object's triggers (or each trigger its object's colliders are still in).
class Collider;

class TriggerStayListener {
public:
    TriggerStayListener() { ++liveCount; }
    TriggerStayListener(const TriggerStayListener&) : TriggerStayListener() {}
    virtual ~TriggerStayListener() { --liveCount; }
    virtual void OnTriggerStay(Collider* other) = 0;

    // Stay calls are skipped while no listener exists.
    static inline int liveCount = 0;
};
