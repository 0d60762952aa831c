#pragma once
// The key table and the event table of the whole game, each gathered from its parts: the shared
// rows (data/PrefsKeys.h, publisher/PublisherKeys.h, publisher/EventNames.h), the fixed screens'
// (ui/menu, ui/results, ui/settings, ui/powerbar) and each side screen's through the registry (its
// remote flag, its open event and the rows it lists). A name is declared in one place only.
#include <vector>

#include "common/StoredKeys.h"
#include "publisher/EventNames.h"

struct KeyTableEntry {
    KeyRow row;
    const char* where;  // the declaring room: "data", "ui/powerbar", "Spin"
};
struct EventTableEntry {
    EventRow row;
    const char* where;
};

// Every key the game keeps in the settings store.
std::vector<KeyTableEntry> StoredKeyTable();
// Every analytics event name (or stem) the game sends.
std::vector<EventTableEntry> EventNameTable();
