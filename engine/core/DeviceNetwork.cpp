/*
 * Derives the reachability answer from one atomic flag, so threads can set and read it without a
 * lock; the carrier value is never returned.
 */
#include "engine/core/DeviceNetwork.h"

#include <atomic>

namespace {
std::atomic<bool> g_offline{false};
}

NetworkReachability DeviceNetwork::internetReachability() {
    return g_offline.load() ? NetworkReachability::NotReachable
                            : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void DeviceNetwork::SetOffline(bool offline) {
    g_offline.store(offline);
}
bool DeviceNetwork::offline() {
    return g_offline.load();
}
