/*
 * Keeps the player's progress in the key store and runs money changes over it. The plain getters
 * and setters map to one stored key each, and no balance is cached between calls. AddGold applies
 * a change at once through doAddGold or queues WaiAddGold, which ends in the same doAddGold. There
 * the order is fixed: listeners, then the optional log, then the store. Level times live in static
 * fields, so endLevel depends on an earlier startLevel.
 */
#include "data/GameRes.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <random>

#include "common/EventLogHooks.h"
#include "common/MainThreadDispatcher.h"
#include "data/PlayerPrefsBase.h"
#include "data/PrefsKeys.h"
#include "engine/time/Clock.h"

using namespace PrefKeys;

namespace {

PlayerPrefsBase& Store() {
    return PlayerPrefsBase::Instance();
}
// A stored number outside the key's range comes back as the key's default. Write makes no such
// check.
int Read(const IntKey& k) {
    return Store().getInt(k);
}
void Write(const IntKey& k, int v) {
    Store().setInt(k.name, v);
}

}  // namespace

int GameRes::Level() {
    return Read(kLevel);
}
void GameRes::SetLevel(int v) {
    Write(kLevel, v);
}
int GameRes::LevelTroll() {
    return Read(kLevelTroll);
}
void GameRes::SetLevelTroll(int v) {
    Write(kLevelTroll, v);
}
int GameRes::Gold() {
    return Read(kGold);
}
void GameRes::SetGold(int v) {
    Write(kGold, v);
}
int GameRes::IsMan() {
    return Read(kIsMan);
}
void GameRes::SetIsMan(int v) {
    Write(kIsMan, v);
}
int GameRes::FirstBuilding() {
    return Read(kFirstBuilding);
}
void GameRes::SetFirstBuilding(int v) {
    Write(kFirstBuilding, v);
}
int GameRes::FirstSpin2() {
    return Read(kFirstSpin2);
}
void GameRes::SetFirstSpin2(int v) {
    Write(kFirstSpin2, v);
}
int GameRes::FirstSwitch() {
    return Read(kFirstSwitch);
}
void GameRes::SetFirstSwitch(int v) {
    Write(kFirstSwitch, v);
}
std::string GameRes::PlayerName() {
    return Store().getString(kPlayerName.name, kPlayerName.def);
}
void GameRes::SetPlayerName(const std::string& v) {
    Store().setString(kPlayerName.name, v);
}
std::string GameRes::PlayerId() {
    return Store().getString(kPlayerId.name, kPlayerId.def);
}
void GameRes::SetPlayerId(const std::string& name) {
    Store().setString(kPlayerId.name, name + NewGuid());
}
int GameRes::PlayerTopCountry() {
    return Read(kPlayerTopCountry);
}
void GameRes::SetPlayerTopCountry(int v) {
    Write(kPlayerTopCountry, v);
}
int GameRes::PlayerTopGlobal() {
    return Read(kPlayerTopGlobal);
}
void GameRes::SetPlayerTopGlobal(int v) {
    Write(kPlayerTopGlobal, v);
}

std::string GameRes::NewGuid() {
    // Identities must differ between installs, so this does not draw from the game's seeded source.
    static std::mt19937_64 rng{std::random_device{}()};
    uint64_t hi = rng(), lo = rng();
    hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    // Two 64-bit draws give 32 hex digits in groups of 8, 4, 4, 4 and 12. The bits forced above
    // land on the first digit of the third group, which is 4, and of the fourth, which is 8, 9, a
    // or b.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF,
                       lo >> 48, lo & 0xFFFFFFFFFFFFULL);
}

void GameRes::startLevel() {
    timeStartGame = Clock::NowMillis();
    timeEndGame = 0;
    duarationPlayLv = 0;
}

void GameRes::endLevel() {
    // Without a recorded start the end stays 0. The start time is kept, so a second call just
    // moves the end later.
    timeEndGame = timeStartGame < 1 ? 0 : Clock::NowMillis();
}

bool GameRes::isAddGold(int amount) {
    // Widened to 64 bits because negating INT_MIN overflows an int. With 50 banked, -30 passes (50
    // >= 30) and -80 fails.
    return static_cast<int64_t>(Gold()) >= -static_cast<int64_t>(amount);
}

bool GameRes::AddGold(int amount, const std::string& desUpdate, bool isLog, float delayTime) {
    if (delayTime > 0) {
        MainThreadDispatcher::Instance();  // the queue runs only while the dispatcher exists
        MainThreadDispatcher::Enqueue(WaiAddGold(amount, desUpdate, isLog, delayTime));
        return true;
    }
    return doAddGold(amount, desUpdate, isLog);
}

// Takes the text by value: the coroutine outlives the caller's string, so a reference would dangle
// after the wait. The balance is read only when the wait ends.
Routine GameRes::WaiAddGold(int amount, std::string desUpdate, bool isLog, float delayTime) {
    co_await WaitForSeconds{delayTime};
    doAddGold(amount, desUpdate, isLog);
}

bool GameRes::doAddGold(int amount, const std::string& desUpdate, bool isLog) {
    const int before = Gold();
    // A balance that would leave the int range stops at its edge instead of wrapping.
    const int after = static_cast<int>(std::clamp<int64_t>(int64_t{before} + amount, INT_MIN, INT_MAX));
    // Raised before the store, so a handler that calls Gold() still sees the old balance.
    OnAddGold.Invoke(before, after, 0.0f);
    if (isLog && EventLogHooks::logResource) {
        ResourceLogRecord r;
        r.level = Level();
        r.flowType = amount >= 1 ? "source" : "sink";
        r.itemType = "gold";
        r.itemId = 1;
        r.currency = "gold";
        r.amount = amount;
        r.before = before;
        r.after = after;
        r.description = desUpdate;
        EventLogHooks::logResource(r);
    }
    // With 100 banked, -150 gives 100 < 150, so the balance becomes 0. Spending exactly 100
    // succeeds.
    if (int64_t{before} < -int64_t{amount}) {
        SetGold(0);
        return false;
    }
    SetGold(after);
    return true;
}
