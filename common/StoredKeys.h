#pragma once
// A key of the settings store with the default a read of it uses, and the rows of the key table
// (ui/NameTables.h gathers every row: the shared keys of data/PrefsKeys.h, the publisher's and
// each screen's own).
#include <climits>

// An int key may name the range its reads accept: a stored value outside it reads as the default
// (told once per key). Only where a value out of range would break the game (see the key table).
struct IntKey {
    const char* name;
    int def;
    int min = INT_MIN;
    int max = INT_MAX;
};
struct FloatKey {
    const char* name;
    float def;
};
struct TextKey {
    const char* name;
    const char* def;
};

// One row of the key table.
struct KeyRow {
    enum class Type { Int, Float, Text };
    enum class Form {
        Plain,     // the key as it stands
        Family,    // a stem the id of an object is appended to: "price" for "price3"
        Prefixed,  // given to the publisher's key utility, which stores it as "Mirra_" + name
    };
    const char* name;
    Type type;
    Form form = Form::Plain;
    int min = INT_MIN;  // ints: the range a read accepts
    int max = INT_MAX;

    constexpr bool Ranged() const { return min != INT_MIN || max != INT_MAX; }

    static constexpr KeyRow Of(const IntKey& k) { return {k.name, Type::Int, Form::Plain, k.min, k.max}; }
    static constexpr KeyRow Of(const FloatKey& k) { return {k.name, Type::Float}; }
    static constexpr KeyRow Of(const TextKey& k) { return {k.name, Type::Text}; }
};
