#pragma once
// Components that want to know when their pooled object comes and goes. Called on every component
// of the instance's hierarchy that implements it, active or not, so the calls always pair up:
// OnSpawned after the instance is placed and enabled, OnDespawned before it is switched off.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};
