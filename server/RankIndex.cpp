/*
 * Keeps players sorted by money on a global tree and one tree per country, and answers positions
 * and pages from them. Put is the only writer of rows and moves an id on both of its boards
 * together; Position and Range find keys in the trees and the remaining fields in the entries.
 * Nothing here locks, so callers must keep Put apart from other calls.
 */
#include "server/RankIndex.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <unordered_map>

namespace server {
namespace {

// Ids are interned once; boards hold small keys (money, slot) and order ties by the id text, as
// Redis orders members of equal score.
struct Key {
    std::int64_t money;
    std::uint32_t slot;
};

// Sorts richer players first and equal money by descending id, so with 500 each "bob" comes before
// "alice". It points to the vector, not its elements, so the vector may grow.
struct KeyLess {
    const std::vector<std::string>* ids = nullptr;
    bool operator()(const Key& a, const Key& b) const {
        if (a.money != b.money) return a.money > b.money;
        if (a.slot == b.slot) return false;
        return (*ids)[a.slot] > (*ids)[b.slot];
    }
};

using Board = __gnu_pbds::tree<Key, __gnu_pbds::null_type, KeyLess, __gnu_pbds::rb_tree_tag,
                               __gnu_pbds::tree_order_statistics_node_update>;

// Holds the money and country an id is currently filed under, which Put needs to find its old
// keys.
struct Entry {
    std::int64_t money;
    std::string country;
    std::string name;
    int level;
};

}  // namespace

// `ids` and `entries` run in parallel, indexed by slot, and a slot is never reused. The boards
// keep the address of `ids`, so an Impl must stay where it was built.
struct RankIndex::Impl {
    std::vector<std::string> ids;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::uint32_t> slots;
    std::unique_ptr<Board> global;
    std::unordered_map<std::string, std::unique_ptr<Board>> countries;

    Impl() : global(NewBoard()) {}

    std::unique_ptr<Board> NewBoard() { return std::make_unique<Board>(KeyLess{&ids}); }

    Board* Find(const std::string& country) const {
        if (country.empty()) return global.get();
        auto it = countries.find(country);
        return it == countries.end() ? nullptr : it->second.get();
    }
    Board& Get(const std::string& country) {
        auto& b = countries[country];
        if (!b) b = NewBoard();
        return *b;
    }
};

RankIndex::RankIndex() : m_impl(std::make_unique<Impl>()) {}
RankIndex::~RankIndex() = default;

void RankIndex::Reserve(std::size_t n) {
    m_impl->ids.reserve(n);
    m_impl->entries.reserve(n);
    m_impl->slots.reserve(n);
}

void RankIndex::Put(const wire::Infor& row) {
    Impl& m = *m_impl;
    auto it = m.slots.find(row.userId);
    std::uint32_t slot;
    if (it == m.slots.end()) {
        slot = static_cast<std::uint32_t>(m.ids.size());
        // The id must be in place before the inserts below, because comparing keys reads it.
        m.ids.push_back(row.userId);
        m.entries.push_back({row.money, row.country, row.name, row.level});
        m.slots.emplace(row.userId, slot);
    } else {
        slot = it->second;
        Entry& e = m.entries[slot];
        // Erase with the old money and country, before the entry is overwritten; a key with the
        // new money would not match and the old one would remain.
        m.global->erase({e.money, slot});
        m.Get(e.country).erase({e.money, slot});
        e = {row.money, row.country, row.name, row.level};
    }
    m.global->insert({row.money, slot});
    m.Get(row.country).insert({row.money, slot});
}

int RankIndex::Position(const std::string& country, const std::string& userId) const {
    const Impl& m = *m_impl;
    auto it = m.slots.find(userId);
    if (it == m.slots.end()) return -1;
    const Entry& e = m.entries[it->second];
    // Needed because order_of_key returns a count even for a key that is not on the board.
    if (!country.empty() && e.country != country) return -1;
    const Board* b = m.Find(country);
    if (!b) return -1;
    // Counts the keys ahead: with 900, 700 and 500 on the board, 700 has one ahead and is in
    // position 2.
    return static_cast<int>(b->order_of_key({e.money, it->second})) + 1;
}

std::vector<wire::Infor> RankIndex::Range(const std::string& country, int offset, int count) const {
    std::vector<wire::Infor> out;
    const Board* b = m_impl->Find(country);
    if (!b || offset < 0 || count <= 0 || static_cast<std::size_t>(offset) >= b->size()) return out;
    auto it = b->find_by_order(offset);
    for (int i = 0; i < count && it != b->end(); ++i, ++it) {
        const Entry& e = m_impl->entries[it->slot];
        out.push_back({m_impl->ids[it->slot], e.name, e.country, e.money, e.level, offset + i + 1});
    }
    return out;
}

std::int64_t RankIndex::Size() const {
    return static_cast<std::int64_t>(m_impl->global->size());
}

}  // namespace server
