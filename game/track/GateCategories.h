#pragma once
// The gate categories, in one table for all who name them: the NameObject enumeration follows it
// (Book = 0 ... RichMan = 22), the gate table (assets/templates/gates.json) gives each its amount,
// sound and colour, the templates are Gate_<category>, and the level generator's "gate CATEGORY"
// takes these names. GATE_CATEGORIES(X) expands X(name) once per category, in order.
#include <iterator>
#include <string_view>

#define GATE_CATEGORIES(X) \
    X(Book)                \
    X(Makeup)              \
    X(Ring)                \
    X(University)          \
    X(Work)                \
    X(Bill)                \
    X(Casino)              \
    X(Cigarette)           \
    X(Game)                \
    X(Party)               \
    X(Playstation)         \
    X(Shopping)            \
    X(Television)          \
    X(Wine)                \
    X(Virus)               \
    X(Vaccine)             \
    X(Exercise)            \
    X(BitCoin)             \
    X(Saving)              \
    X(PoorGirl)            \
    X(PoorMan)             \
    X(RichGirl)            \
    X(RichMan)

namespace GateCategories {

#define GATE_CATEGORY_NAME(name) #name,
inline constexpr const char* kNames[] = {GATE_CATEGORIES(GATE_CATEGORY_NAME)};
#undef GATE_CATEGORY_NAME
inline constexpr int kCount = static_cast<int>(std::size(kNames));

// The category's index (its NameObject value), or -1 for a name that is none.
constexpr int Index(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

}  // namespace GateCategories
