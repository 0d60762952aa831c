/*
 * Builds one list of event specs on first use and checks sent events against it. Build fills the
 * list through Row, EventTable owns it, and FindEventSpec looks a name up, exact names first and
 * then the pattern of online parameter updates. CheckEvent uses that lookup and compares services
 * and parameter keys, with a separate key list for the native SDK. The list does not change once
 * built, so the pointers handed out stay valid.
 */
#include "publisher/EventTable.h"

#include <algorithm>

#include "publisher/MRXParams.h"
#include "publisher/StaticStringConst.h"
#include "publisher/StaticStringsEvent.h"

namespace {

namespace E = StaticStringsEvent;
namespace C = StaticStringConst;

// Events sent through the facade may arrive at either of these, so a check for either service
// passes.
constexpr unsigned kFacade = kServiceNative | kServiceUmeng;

// The native keys start as a copy of the engine-side keys, and only for events that reach the
// native SDK. The copy is made from e.params because the argument has already been moved from.
EventSpec Row(std::string name, unsigned services, std::vector<std::string> params, std::string sentBy) {
    EventSpec e;
    e.name = std::move(name);
    e.services = services;
    e.params = std::move(params);
    if (services & kServiceNative) e.nativeParams = e.params;
    e.sentBy = std::move(sentBy);
    return e;
}

std::vector<EventSpec> Build() {
    const std::string level = E::Event_Sort_stage_level;
    const std::string ad = E::Event_Type_MXInner_ad_position;
    std::vector<EventSpec> t = {
        Row("Level_Enter", kFacade, {level}, "level loading"),
        Row(C::Event_Click_Mission, kFacade, {}, "main menu"),
        Row(C::Event_Click_Luck, kFacade, {}, "main menu"),
        Row(C::Event_Click_Stock, kFacade, {}, "main menu"),
        Row(C::Event_Click_Switch, kFacade, {}, "main menu"),
        Row(C::Event_Click_Cloth, kFacade, {}, "main menu"),
        Row(C::Event_Click_Cross, kFacade, {}, "main menu"),
        Row(C::Event_Cloth_Unlock, kFacade, {C::Event_Cloth_Level}, "skin shop"),
        Row(C::Event_Stock_Start, kFacade, {}, "stock minigame"),
        Row(C::Event_Stock_End, kFacade, {}, "stock minigame"),
        Row(C::Event_Luck_Start, kFacade, {}, "spin"),
        Row(C::Event_Luck_End, kFacade, {}, "spin"),
        // Not in the publisher's own list: the start-status chooser sends it through the facade.
        Row("choose_startstatus_decent", kFacade, {}, "start-status chooser"),
        Row(E::Event_Sort_stage_start, kServiceUmeng, {level}, "MirraStageCommonEvent"),
        Row(E::Event_Sort_stage_time, kServiceUmeng, {level}, "MirraStageCommonEvent"),
        Row(E::Event_Sort_stage_failure, kServiceUmeng, {level}, "MirraStageCommonEvent"),
        Row(E::Event_Sort_stage_success, kServiceUmeng, {level}, "MirraStageCommonEvent"),
        Row(E::Event_Sort_MXInner_ad_button_click, kServiceUmeng, {ad}, "ad manager"),
        Row(E::Event_Sort_MXInner_isready_rv_success, kServiceUmeng, {ad}, "ad manager"),
        Row(E::Event_Sort_MXInner_isready_rv_failure, kServiceUmeng, {ad}, "ad manager"),
        Row(E::Event_Sort_MXInner_isready_iv_success, kServiceUmeng, {}, "ad manager"),
        Row(E::Event_Sort_MXInner_isready_iv_failure, kServiceUmeng, {}, "ad manager"),
        Row(E::Event_Sort_MXInner_iv_ad_show, kServiceUmeng, {ad}, "ad manager"),
        Row(E::Event_Sort_MXInner_iv_ad_show_failed, kServiceUmeng, {ad}, "ad manager"),
        Row(E::Event_Sort_MXInner_rv_ad_show, kServiceUmeng, {ad}, "ad manager"),
        Row(E::Event_Sort_MXInner_rv_ad_show_fail, kServiceUmeng, {ad}, "ad manager"),
        Row(E::Event_Sort_MXInner_ivrv_ad_show, kServiceUmeng, {}, "ad manager"),
        Row(E::Event_Autoiv, kServiceUmeng, {ad}, "automatic interstitial"),
        Row(E::Event_Tenjin_MXInner_NewUserPassLevelX, kServiceTenjin | kServiceUmeng, {},
            "MirraUtils.CheckPassLvAndAdEvent"),
        Row(E::Event_PassLevelCountVideo, kServiceTenjin | kServiceUmeng, {}, "MirraUtils.CheckAdCount"),
        Row(E::Event_Tenjin_MXInner_NewUserNextDayLogin, kServiceTenjin, {},
            "MirraUtilsInner.Check2DaysLogin"),
        Row(E::Event_Tenjin_MXInner_NewUserAdsCount, kServiceTenjin, {}, "ad manager"),
        Row("GuildStart", kServiceTenjin, {}, "LogTrackingEvent"),
        Row("GuildEnd", kServiceTenjin, {}, "LogTrackingEvent"),
        Row("FirstOperateGame", kServiceTenjin, {}, "LogTrackingEvent"),
        Row(E::Event_Sort_na_ad_show, kServiceNone, {}, "nobody"),
        Row(E::Event_Sort_bn_ad_show, kServiceNone, {}, "nobody"),
        Row(E::Event_Sort_time_long, kServiceNone, {}, "nobody"),
    };
    // The rewarded-button event: the native SDK gets "ad_position", the engine side "AD".
    EventSpec button =
        Row(E::Event_Sort_MXInner_ad_button_show, kServiceNative | kServiceUmeng, {ad}, "LogRewardAdBtnShow");
    // Replaces the copy Row made. Without this line a check for the native service would expect
    // the engine side's key for this event.
    button.nativeParams = {MRXStringEvent::Event_Type_MRXInner_ad_position};
    t.push_back(button);

    EventSpec update = Row("<online parameter>_<value>", kServiceUmeng, {}, "online parameter update");
    // The kind keeps FindEventSpec from comparing the name, which is only a readable pattern. One
    // such row stands for the updates of all online parameters, and it carries no parameter keys.
    update.kind = EventSpec::Name::OnlineParamUpdate;
    t.push_back(update);
    return t;
}

// True when the name is a known key from either dictionary followed by an underscore. The
// underscore test keeps one key from claiming another's names: key "A1" accepts "A1_5" but not
// "A12_5". What follows the underscore is not examined, so "A1_" passes too.
bool IsOnlineParamUpdate(const std::string& name) {
    for (const OnlineParamTable* table : {&MirraInnerParams::OnlineParamDic(), &MRXParams::OnlineParamDic()})
        for (const auto& entry : *table) {
            const std::string& key = entry.first;
            if (name.size() > key.size() && name.compare(0, key.size(), key) == 0 && name[key.size()] == '_')
                return true;
        }
    return false;
}

// Takes copies because it sorts them. Order does not matter but repeats do: the same key given
// twice differs from that key given once.
bool SameKeys(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

}  // namespace

// Built at the first call, which the language makes safe when several threads arrive together.
// Later calls return the same vector.
const std::vector<EventSpec>& EventTable() {
    static const std::vector<EventSpec> table = Build();
    return table;
}

// The pattern row is only remembered during the pass, so an exact row wins even if it stands
// later. The dictionaries are searched only when no exact name fits.
const EventSpec* FindEventSpec(const std::string& name) {
    const EventSpec* update = nullptr;
    for (const EventSpec& e : EventTable()) {
        if (e.kind == EventSpec::Name::Exact && e.name == name) return &e;
        if (e.kind == EventSpec::Name::OnlineParamUpdate) update = &e;
    }
    return update && IsOnlineParamUpdate(name) ? update : nullptr;
}

std::string CheckEvent(unsigned service, const std::string& name, const std::vector<std::string>& paramKeys) {
    const EventSpec* e = FindEventSpec(name);
    if (!e) return "\"" + name + "\" is not in the event table";
    if ((e->services & service) == 0) return "\"" + name + "\" is not sent to this service";
    // Compared for equality, while the test above uses a bit mask, so callers pass one service bit
    // at a time. For the rewarded-button event this line makes the same name expect one key from
    // the native SDK and another from the engine side.
    const std::vector<std::string>& want = service == kServiceNative ? e->nativeParams : e->params;
    // An event whose parameters are dropped (a one-parameter form with an empty part) is not sent at all.
    if (!SameKeys(want, paramKeys)) return "\"" + name + "\" is sent with other parameters";
    return {};
}
