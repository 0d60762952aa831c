#pragma once
// The in-memory ranking of the SQLite backend: every board (global and one per country) is an
// order-statistic tree, so a position or a page costs O(log n), never a scan of the table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wire/Leaderboard.h"

namespace server {

class RankIndex {
public:
    RankIndex();
    ~RankIndex();
    RankIndex(const RankIndex&) = delete;
    RankIndex& operator=(const RankIndex&) = delete;

    // Room for `n` ids, so a rebuild does not grow the tables step by step.
    void Reserve(std::size_t n);
    // Adds a row or replaces the row of its id (money, country, name or level changed).
    void Put(const wire::Infor& row);
    // 1-based position; -1 when the id is not on that board. An empty country is the global board.
    int Position(const std::string& country, const std::string& userId) const;
    // Rows of positions [offset, offset + count) of a board, `top` filled in.
    std::vector<wire::Infor> Range(const std::string& country, int offset, int count) const;
    std::int64_t Size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace server
