#pragma once
// A key of the settings store with the default a read of it uses.
struct IntKey {
    const char* name;
    int def;
};
struct FloatKey {
    const char* name;
    float def;
};
struct TextKey {
    const char* name;
    const char* def;
};
