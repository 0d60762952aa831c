/*
 * Keeps one ObjectPool per name in a process-wide map; a numeric id becomes a name with a leading
 * hash, so id 7 and the name "#7" reach the same pool.
 */
#include "engine/pool/PoolManager.h"

#include <map>
#include <memory>

#include "engine/log/Debug.h"

namespace {
std::map<std::string, std::unique_ptr<ObjectPool>>& Pools() {
    static std::map<std::string, std::unique_ptr<ObjectPool>> pools;
    return pools;
}
}  // namespace

ObjectPool& PoolManager::Get(int poolId) {
    return Get(fmt::format("#{}", poolId));
}

ObjectPool& PoolManager::Get(const std::string& poolName) {
    auto& pools = Pools();
    auto it = pools.find(poolName);
    if (it == pools.end()) it = pools.emplace(poolName, std::make_unique<ObjectPool>(poolName)).first;
    return *it->second;
}

void PoolManager::Reset() {
    for (auto& [name, pool] : Pools()) pool->Clear();
}
