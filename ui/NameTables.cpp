/*
 * Flattens the separately declared key and event rows into two tables, tagging each row with where
 * it was declared. Both are built anew on each call, and repeated names are kept rather than
 * merged.
 */
#include "ui/NameTables.h"

#include "data/PrefsKeys.h"
#include "publisher/PublisherKeys.h"
#include "ui/SideScreens.h"
#include "ui/menu/MenuNames.h"
#include "ui/powerbar/PowerBarNames.h"
#include "ui/results/ResultsNames.h"
#include "ui/settings/SettingsNames.h"

namespace {

// The row is copied but the tag is only a pointer, so it must outlive the table; the callers pass
// literals or a screen's name.
template <typename Entry, typename Row>
void Add(std::vector<Entry>& out, std::span<const Row> rows, const char* where) {
    for (const Row& r : rows) out.push_back({r, where});
}

}  // namespace

std::vector<KeyTableEntry> StoredKeyTable() {
    std::vector<KeyTableEntry> t;
    Add(t, PrefKeys::Rows(), "data");
    Add(t, PrefKeys::PublisherRows(), "publisher");
    // The span is spelled out because template deduction does not convert an array to a span.
    Add(t, std::span<const KeyRow>(MenuNames::kKeyRows), "ui/menu");
    Add(t, std::span<const KeyRow>(SettingsNames::kKeyRows), "ui/settings");
    Add(t, std::span<const KeyRow>(PowerBarNames::kKeyRows), "ui/powerbar");
    for (const SideScreenDef* s : SideScreens::All()) {
        // The flag is optional and is declared apart from the screen's keys, so it gets its own
        // row.
        if (s->remoteFlag) t.push_back({KeyRow::Of(*s->remoteFlag), s->name});
        Add(t, s->keys, s->name);
    }
    return t;
}

std::vector<EventTableEntry> EventNameTable() {
    std::vector<EventTableEntry> t;
    Add(t, EventNames::Rows(), "publisher");
    Add(t, std::span<const EventRow>(MenuNames::kEventRows), "ui/menu");
    Add(t, std::span<const EventRow>(ResultsNames::kEventRows), "ui/results");
    Add(t, std::span<const EventRow>(PowerBarNames::kEventRows), "ui/powerbar");
    // A side screen's open event is one of StaticStringConst's, whose rows are the publisher's.
    for (const SideScreenDef* s : SideScreens::All()) Add(t, s->events, s->name);
    return t;
}
