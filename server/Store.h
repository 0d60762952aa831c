#pragma once
// Where the leaderboard keeps its players. Two backends: SQLite (embedded, one process) and Redis
// (shared by several server processes). Stores only keep and rank; the rules live in Leaderboard.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wire/Leaderboard.h"

namespace server {

struct PlayerRecord {
    std::string userId;
    std::string name;
    std::string country;
    std::int64_t money = 0;
    int level = 1;
    std::string tokenHash;       // hex SHA-256 of the write token; the token itself is never kept
    std::int64_t updatedMs = 0;  // wall clock of the last accepted write
    std::int64_t version = 0;    // 1 after the first write, +1 per write
};

enum class SaveResult { Ok, Conflict, Failed };

class Store {
public:
    virtual ~Store() = default;
    virtual std::string Kind() const = 0;

    // nullopt when the id has no record; `error` is set when the store could not be read.
    virtual std::optional<PlayerRecord> Load(const std::string& userId, std::string& error) = 0;
    // Writes `rec` when the stored version is rec.version - 1 (no record for version 1), as one
    // atomic change; Conflict when another writer got there first.
    virtual SaveResult Save(const PlayerRecord& rec, std::string& error) = 0;

    // Rows [offset, offset + count) of a board, money highest first, equal money by id descending.
    // An empty country means the global board.
    virtual bool Page(const std::string& country, int offset, int count, std::vector<wire::Infor>& out,
                      std::string& error) = 0;
    // 1-based positions of an id on the global board and on a country board; -1 when absent.
    virtual bool Ranks(const std::string& userId, const std::string& country, int& global, int& inCountry,
                       std::string& error) = 0;
    // Adds records of ids that have none yet, in bulk (seeding, benchmarks); no rules checked.
    virtual bool Import(const std::vector<PlayerRecord>& records, std::string& error) = 0;
    virtual std::int64_t Count() = 0;
    // Writes that arrived through this process since it started; lets a page cache stay fresh.
    virtual std::uint64_t Generation() const = 0;
};

// "sqlite:PATH" or "redis://HOST:PORT". nullptr with a reason in `error` when it cannot open.
std::unique_ptr<Store> OpenStore(const std::string& spec, std::string& error);

}  // namespace server
