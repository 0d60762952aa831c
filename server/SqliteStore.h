#pragma once
#include <memory>
#include <string>

#include "server/Store.h"

namespace server {

// One SQLite file (WAL; each write is one transaction) and the in-memory rank index rebuilt from it
// when opened. Reads of boards never touch the file.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error);

}  // namespace server
