#pragma once
#include <memory>
#include <string>

#include "server/Store.h"

namespace server {

// Sorted sets per board (global and per country) and a hash per player, in one Redis that
// several server processes may share. Every key carries a hash tag, so in a Redis Cluster one
// board stays on one slot and a player's hash on another.
std::unique_ptr<Store> OpenRedisStore(const std::string& host, int port, std::string& error);

}  // namespace server
