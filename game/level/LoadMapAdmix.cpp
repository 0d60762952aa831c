// Billboard placement along the road: each axis-aligned leg pays for its billboards with the
// distance it covers (20 for the first one, 50 for each further one).
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "services/AdmixHelper.h"

namespace {
// Turns the stream of road points into ad requests. addAddMix banks the distance covered on the
// current leg, PlaceBillboards spends it, and RequestBillboard asks AdmixHelper for the ad and
// enforces the cap. Points must arrive in travel order, because members carry the state between
// calls: dirMove picks the axis (0 for z, otherwise x), deltaDir its sign, and xadmix and zadmix
// the next spot.
const char* CsBool(bool b) {
    return b ? "True" : "False";
}
}  // namespace

bool LoadMap::RequestBillboard(Vector3 pos) {
    if (m_AdmixRequests.size() >= kMaxBillboards) {
        if (!m_BillboardsCapped)
            Debug::LogWarning(
                fmt::format("LoadMap: {} billboards placed; the rest of the road gets none", kMaxBillboards));
        m_BillboardsCapped = true;
        return false;
    }
    m_AdmixRequests.push_back(pos);
    PlayerController* runner =
        GameManager::Instance() ? GameManager::Instance()->player : PlayerController::Instance();
    AdMixObject* ad = AdmixHelper::Instance()->genAd(AdmixType::Size6x5, pos, Vector3::zero(),
                                                     runner ? runner->transform : nullptr, 1, false);
    // A null ad still counts as placed: its position is already in m_AdmixRequests, and false
    // would make PlaceBillboards stop.
    if (!ad) return true;
    if (ad->transform) ad->transform->SetLocalScale({0.8f, 0.8f, 0.8f});
    ad->setFollowY(true, 0);
    return true;
}

// along refers to xadmix or zadmix itself, so the next call continues where this one stopped.
void LoadMap::PlaceBillboards(const char* logLine, float& along, float& across, bool alongX) {
    // One log line per run of billboards, with their count, however long the leg.
    int placed = 0;
    float step = 20;
    // The body runs before the test, so the caller checks for 20 first. With 130 banked and
    // deltaDir 1 it spends 20, 50 and 50: billboards stand at along, +20 and +70, and 10 stays
    // banked.
    do {
        disAddAdmix -= step;
        ++placed;
        if (!RequestBillboard(alongX ? Vector3{along, -2, across} : Vector3{across, -2, along})) {
            disAddAdmix = 0;
            break;
        }
        along += step * deltaDir;
        step = 50;
    } while (disAddAdmix >= 50);
    Debug::Log(placed == 1 ? std::string(logLine) : fmt::format("{} x{}", logLine, placed));
}

// The turn angle is read from p.y; ang is ignored.
void LoadMap::addAddMix(Vector3 p, bool isturn, float ang) {
    (void)ang;
    Debug::Log(
        fmt::format("genadmix:x={0}, z={1}, isturn={2}, ang={3}, dirmove={4}, deltaDir={5}, dirAdd={6}", p.x,
                    p.z, CsBool(isturn), p.y, dirMove, deltaDir, dirAdd));
    if (dirMove == 0) {
        // The first point after a turn replaces the cross coordinate saved at the corner.
        if (afterTurn) {
            afterTurn = false;
            xadmix = p.x;
        }
        if (p.z > deltaDir * posAdmixCurr) {
            disAddAdmix += std::fabs(p.z - posAdmixCurr);
            posAdmixCurr = p.z;
        }
        if (disAddAdmix >= 20) {
            float across = xadmix + dirAdd;
            PlaceBillboards("genadmix: genad1", zadmix, across, false);
        }
        if (isturn) {
            xadmix = p.x + 30;
            zadmix = p.z;
            disAddAdmix = 0;
            posAdmixCurr = p.x;
            afterTurn = true;
            dirMove = 1;
            // Heading +z with p.y = 90 leads to +x, and so does heading -z with p.y = -90. dirAdd
            // changes along with deltaDir, which keeps the row on the same side of travel.
            if ((deltaDir > 0) == (p.y > 0)) {
                deltaDir = 1;
                dirAdd = 10;
            } else {
                deltaDir = -1;
                dirAdd = -10;
            }
        }
    } else {
        if (afterTurn) {
            afterTurn = false;
            zadmix = p.z;
        }
        if (p.x > deltaDir * posAdmixCurr) {
            disAddAdmix += std::fabs(p.x - posAdmixCurr);
            posAdmixCurr = p.x;
        }
        if (disAddAdmix >= 20) {
            float across = zadmix + dirAdd;
            PlaceBillboards("genadmix: genad2", xadmix, across, true);
        }
        if (isturn) {
            disAddAdmix = 0;
            posAdmixCurr = p.z;
            afterTurn = true;
            xadmix = p.x;
            zadmix = p.z + 30;
            dirMove = 0;
            // Mirrors the rule of the z leg: heading +x with p.y = -90 leads to +z, with dirAdd
            // -10.
            if ((deltaDir > 0) != (p.y > 0)) {
                deltaDir = 1;
                dirAdd = -10;
            } else {
                deltaDir = -1;
                dirAdd = 10;
            }
        }
    }
}
