// Map records as a map file carries them: the outer document, then every record of its three lists.
// What must hold: parsing never crashes; an accepted record has finite numbers inside the map bounds
// and survives a write and read back unchanged.
#include <cmath>

#include "game/level/MapRecords.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void CheckRecord(const ObjectSave& r) {
    for (float v : {r.posX, r.posY, r.posZ})
        FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= MapLimits::kMaxCoordinate, "position out of bounds");
    for (float v : {r.scaX, r.scaY, r.scaZ})
        FUZZ_CHECK(v > 0 && v <= MapLimits::kMaxScale, "scale out of bounds");
    for (float v : {r.rotX, r.rotY, r.rotZ}) FUZZ_CHECK(std::isfinite(v), "angle not finite");
}

template <typename R, typename Parse>
void RoundTrip(const R& r, Parse parse) {
    CheckRecord(r);
    R back;
    std::string error;
    FUZZ_CHECK(parse(ToJson(r), back, error), "a written record does not read back: " + error);
    FUZZ_CHECK(ToJson(back) == ToJson(r), "a record changed on the way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text = fuzz::Text(data, size);
    std::string error;
    MapSaving map;
    if (ParseMapSaving(text, map, error)) {
        FUZZ_CHECK(map.m_ListObjects.size() + map.m_ListDoor.size() + map.m_ListTrollItem.size() <=
                       MapLimits::kMaxRecords,
                   "a map over the record limit was accepted");
        for (const std::string& s : map.m_ListObjects) {
            ObjectSave o;
            if (ParseObjectSave(s, o, error)) RoundTrip(o, ParseObjectSave);
        }
        for (const std::string& s : map.m_ListDoor) {
            Door d;
            if (ParseDoor(s, d, error)) RoundTrip(d, ParseDoor);
        }
        for (const std::string& s : map.m_ListTrollItem) {
            TrollItemSave t;
            if (ParseTrollItemSave(s, t, error)) RoundTrip(t, ParseTrollItemSave);
        }
    } else {
        FUZZ_CHECK(!error.empty(), "a refused map gives no reason");
    }
    // The input as one record too, the way the builder reads each string of the lists.
    TrollItemSave t;
    if (ParseTrollItemSave(text, t, error)) RoundTrip(t, ParseTrollItemSave);
    ObjectSave o;
    if (ParseObjectSave(text, o, error)) CheckRecord(o);
    return 0;
}
