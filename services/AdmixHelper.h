#pragma once
// Billboard ad slots in the 3D scene. No billboard is ever handed out: genAd answers nothing, so
// levels hold no billboard ads. The pools and the default-picture table are kept for the day
// billboards come: the table is read from "admix_v1_6x5", which nothing writes yet.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Transform;

enum class AdmixType : int { Size6x5 = 0 };

class AdMixObject {
public:
    void setFollowY(bool isfl, float yTaget) {
        isFollowY = isfl;
        yTarget = yTaget;
    }
    Transform* transform = nullptr;
    bool isFollowY = false;
    float yTarget = 0;
    bool active = false;
};

// One entry of the default-picture table: picture addresses and an optional store address.
struct AdmixDefaultEntry {
    std::vector<std::string> pictures;
    std::string store;
};

struct AdmixDefaultTable {
    std::vector<AdmixDefaultEntry> entries;
    int index = 0;  // where showing starts
};

class AdmixHelper {
public:
    // The one helper of the process (billboards outlive scene loads); the table is read when it is
    // first asked for.
    static AdmixHelper* Instance();

    std::map<AdmixType, std::vector<AdMixObject*>> listAdsFree;
    std::map<AdmixType, std::vector<AdMixObject*>> listAdsUse;
    std::map<AdmixType, AdmixDefaultTable> dicDefault;
    int alShow = 0;  // billboards may show: "cf_admix_alshow" with a table, else 0

    AdMixObject* genAd(AdmixType type, Vector3 pos, Vector3 forward, Transform* target, int stateLookat,
                       bool isFloowY);
    // Every billboard in use back to the free pool, hidden.
    void freeAll();
    // Reads "admix_v1_6x5" ("#" between entries, "," between pictures, ";" before a store address)
    // with its start index "admix_6x5_idx" (0 when out of range).
    void configDefault();
};
