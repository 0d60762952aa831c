#pragma once
// The game's object pools. Every level object, banknote and effect lives in BoardNodePool.
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolManager.h"

enum class PoolName : int { BoardNodePool = 0 };

inline ObjectPool& BoardPool() {
    return PoolManager::Get(static_cast<int>(PoolName::BoardNodePool));
}

// Back to the pool when the pool handed it out, else just hidden (objects placed by a scene).
inline void ReturnToPool(GameObject* go) {
    if (!go) return;
    ObjectPool& pool = BoardPool();
    if (pool.IsSpawned(go))
        pool.Despawn(go);
    else
        go->SetActive(false);
}

// The nearest object at or above `go` that the pool handed out (the template instance's root).
inline GameObject* PooledRoot(GameObject* go) {
    ObjectPool& pool = BoardPool();
    for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject : nullptr)
        if (pool.IsSpawned(g)) return g;
    return go;
}
