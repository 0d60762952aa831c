#pragma once
// The game's pools by id or by name, made on first use. Ids and names are separate keys: use one
// of them per pool. A pool's root lives in the scene active at its first spawn; when that scene
// unloads, the pool starts over by itself on its next use (in the scene active then), so no
// scene hook is needed. References returned by Get stay valid for the life of the process.
#include <string>

#include "engine/pool/ObjectPool.h"

class PoolManager {
public:
    static ObjectPool& Get(int poolId);
    static ObjectPool& Get(const std::string& poolName);
    // Every pool cleared (see ObjectPool::Clear); for tests and explicit restarts.
    static void Reset();
};
