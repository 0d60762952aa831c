#pragma once
// The keys of the settings store that several rooms share, with the default a read uses and, for
// the few whose stored value could break the game, the range a read accepts. Keys built from an id
// ("price3") have helpers below. The publisher layer keeps its own keys (publisher/PublisherKeys.h)
// and each screen its own (ui/<screen>/); Rows() is this file's part of the key table, and
// ui/NameTables.h gathers every part, so one table answers "every stored key".
#include <span>
#include <string>

#include "common/StoredKeys.h"

namespace PrefKeys {

// Player progress (GameRes). Ranged: a level below 1 names no map, and a negative balance would
// refuse every deposit (the money rule empties a balance below -amount).
inline constexpr IntKey kLevel{"game_res_level", 1, 1};
inline constexpr IntKey kLevelTroll{"game_res_level_troll", 1, 1};
inline constexpr IntKey kGold{"game_res_gold", 0, 0};
inline constexpr IntKey kIsMan{"game_res_isman", 1};  // 1 is a man, anything else a woman
inline constexpr IntKey kFirstBuilding{"game_res_firstbuilding", 0};
inline constexpr IntKey kFirstSpin2{"game_res_firstSpin_2", 0};
inline constexpr IntKey kFirstSwitch{"game_res_firstswitch", 0};
inline constexpr TextKey kPlayerName{"PlayerName", ""};
inline constexpr TextKey kPlayerId{"PlayerId", ""};
inline constexpr IntKey kPlayerTopCountry{"PlayerTopCountry", -1};
inline constexpr IntKey kPlayerTopGlobal{"PlayerTopGlobal", -1};
// The leaderboard server's write token and the player id it was handed out for.
inline constexpr TextKey kPlayerToken{"PlayerToken", ""};
inline constexpr TextKey kPlayerTokenId{"PlayerTokenId", ""};
// The leaderboard server's address when no --server is given ("" starts the built-in one).
inline constexpr TextKey kServerUrl{"LeaderboardServerUrl", ""};

// Shared constants: the free daily rounds, also written back by the daily refills.
inline constexpr int kFreeSpinCount = 1;
inline constexpr int kFreeStockCount = 1;

// Settings, tutorial flags and daily counters (PlayerPrefsUtil). None is ranged: the counters
// the game itself takes below 0 ("count_xnspin", "count_xnstock") read back as stored, and a
// switch or flag is only ever compared with its one value (a switch other than 0 is off). A skin
// id is checked against the models that exist, not a range: one without a model wears skin 0.
inline constexpr IntKey kMusicSetting{"MusicSetting", 0};          // 0 = sound on
inline constexpr IntKey kBgMusicSetting{"key_config_bgmusic", 0};  // 0 = music on
inline constexpr IntKey kIsShowRate{"is_show_rate", 1};
inline constexpr IntKey kCountSpin5{"count_spin_5", 0};
inline constexpr IntKey kCountJackPot{"count_jackpot", 0};
inline constexpr IntKey kCountTutBuilding{"count_tutbuilding", 1};
inline constexpr IntKey kFirstTutChooseDecent{"first_choose_decent", 0};
inline constexpr IntKey kFirstTutStock{"first_tutstock", 0};
inline constexpr TextKey kMissionData{"MissionData", ""};
inline constexpr IntKey kCountXnSpin{"count_xnspin", kFreeSpinCount};
inline constexpr IntKey kDaySpin{"day_xnspin", 0};
inline constexpr IntKey kCountXnStock{"count_xnstock", kFreeStockCount};
inline constexpr IntKey kDayStock{"day_xnstock", 0};
inline constexpr IntKey kCountShowAdStock{"count_showad_stock", 0};
inline constexpr IntKey kIsXMasMusic{"is_xmas_music", 0};
inline constexpr IntKey kFirstTutTrollMode{"first_tut_troll", 0};
inline constexpr IntKey kCurrIdInShopMale{"curr_id_shop_male", 0};
inline constexpr IntKey kCurrIdInShopFemale{"curr_id_shop_female", 0};

// Read and written directly by more than one room. The screens keep their own keys in their folders
// (the troll-mode level in ui/menu, the vibration switch in ui/settings, the bonus bar's tuning in
// ui/powerbar, the hub buttons' remote flags with their screens).
inline constexpr IntKey kBgMusicLevel{"key_config_bgmusic_level", 999};
inline constexpr int kBgMusicLevelMainScreenDefault = 9999;  // the main screen's activation reads this
inline constexpr IntKey kHasEnableBuilding{"has_enable_building", -1};  // the menu and the building
inline constexpr IntKey kMemFlagShowRate{"mem_flag_show_rate", 0};      // the run's rating prompt

// Keys with an object id appended as decimal text, no separator ("price3").
std::string PriceKey(int itemId);
int PriceDefault(int itemId);  // ((id + 1) / 2, toward zero) * 618
std::string LevelItemKey(int itemId);
std::string LevelItemBuildingKey(int buildingId);
std::string CurrMoneyBuildingKey(int buildingId);
std::string CheckUnlockedMaleKey(int skinId);
std::string CheckUnlockedFemaleKey(int skinId);  // capital F
inline constexpr int kLevelItemDefault = 0;
inline constexpr int kBuildingDefault = 0;
inline constexpr int kUnlockedDefault = 0;

// Developer service layer.
inline constexpr IntKey kCountPlay{"mem_gl_count_play", 0};  // launches; 1 = first launch
inline constexpr IntKey kDay4New{"mem_day_4new", -1};
inline constexpr IntKey kMonth4New{"mem_month_4new", -1};
inline constexpr IntKey kYear4New{"mem_year_4new", -1};
inline constexpr IntKey kVerAppInstall{"mem_ver_app_ins", -1};
inline constexpr int kInstallVersionMark = 18;
inline constexpr TextKey kAdsIdentify{"key_ads_identify", ""};
inline constexpr TextKey kLanguageCode{"mem_languageCode", "default"};
inline constexpr TextKey kCountryCode{"mem_countryCode", ""};
inline constexpr TextKey kGcmId{"get_gcm_id", ""};
inline constexpr IntKey kUpdateVer{"update_ver", 18};
inline constexpr IntKey kUpdateStatus{"update_status", 0};
inline constexpr IntKey kUpdateVerShow{"update_ver_show", 0};
inline constexpr IntKey kUpdateMemTimeShow{"update_memtime_show", 0};
inline constexpr IntKey kUpdateDayCf{"update_day_cf", 0};
inline constexpr TextKey kUpdateTitle{"update_title", ""};
inline constexpr TextKey kUpdateDes{"update_des", ""};
inline constexpr TextKey kUpdateLink{"update_link", ""};
inline constexpr TextKey kUpdateGameId{"update_gameid", ""};
inline constexpr IntKey kUpdateDayInstall{"update_day_install", -1};
inline constexpr IntKey kCfLvCheckCon{"cf_lv_checkcon", 5};
inline constexpr IntKey kCfCountOpenCheckCon{"cf_count_open_checkcon", 2};

// Ad layer.
inline constexpr IntKey kTimeOpenGame{"mem_topen_game", -1};  // seconds since the epoch, written once
inline constexpr IntKey kUserAllowTrackAds{"user_allow_track_ads", 0};
inline constexpr IntKey kTimeStartNoAds{"time_start_noads_fi", 0};          // minutes since the epoch
inline constexpr const char* kAdsCountShowFull = "mem_ads_count_showFull";  // default: the daily total
inline constexpr const char* kAdsCountShowGift = "mem_ads_count_showGift";
inline constexpr TextKey kMyBanner{"key_my_banner", ""};
inline constexpr IntKey kAndroidBuildVerShowBanner{"android_build_ver_show_bn", 0};

// The ad configuration (ObjectAdsCf). The app-open reads of isShowOpenAds use their own defaults.
inline constexpr IntKey kCfFullTotalOfDay{"cf_fullTotalOfday", 200};
inline constexpr IntKey kCfFullLevelStart{"cf_fullLevelStart", 1};
inline constexpr IntKey kCfFullTimeStart{"cf_fullTimeStart", 0};      // seconds
inline constexpr IntKey kCfFullDeltaTime{"cf_fullDeltatime", 30000};  // milliseconds
inline constexpr IntKey kCfFullShowPlaying{"cf_fullShowPlaying", 0};
inline constexpr IntKey kCfFullDefaultNumover{"cf_fulldefaultnumover", 1};
inline constexpr TextKey kCfFullNumover{"cf_fullNumover", ""};
inline constexpr IntKey kCfGiftTotalOfDay{"cf_giftTotalOfday", 200};
inline constexpr IntKey kCfGiftDeltaTime{"cf_giftDeltatime", 5000};
inline constexpr IntKey kCfOpenAdType{"cf_open_ad_type", 4};
inline constexpr IntKey kCfOpenAdShowAt{"cf_open_ad_showat", 2};
inline constexpr IntKey kCfOpenAdLevelShow{"cf_open_ad_level_show", 3};
inline constexpr IntKey kCfOpenAdShowFirstOpen{"cf_open_ad_show_firstopen", 0};
inline constexpr IntKey kCfOpenAdDelTime{"cf_open_ad_deltime", 30};
inline constexpr IntKey kCfOpenAdWaitFirst{"cf_open_ad_wait_first", 60};
inline constexpr TextKey kCfStepFull{"cf_step_full", "cir:6#re:0,10"};
inline constexpr TextKey kCfStepGift{"cf_step_gift", "cir:6#re:0"};
inline constexpr TextKey kCfStepBanner{"cf_step_banner", "cir:6#re:0"};
inline constexpr TextKey kCfStepNative{"cf_step_native", "0,10"};
inline constexpr TextKey kCfFullExcluseRun{"cf_full_excluse_run", "3,6"};
inline constexpr IntKey kCfTypeFullStart{"cf_type_full_start", 1};
inline constexpr IntKey kCfLoadMaxLow{"cf_load_maxlow", 0};
inline constexpr IntKey kCfFullLoadAdsMobStatic{"cf_fullLoadAdsMobStatic", 1};
inline constexpr IntKey kCfChangeBnSta{"cf_change_bn_sta", 1};
inline constexpr IntKey kCfLvStaticAds{"cf_lv_static_ads", 0};
inline constexpr IntKey kCfStateShowAppLovin{"cf_state_show_applovin", 0};
inline constexpr IntKey kLvShowAppLovin{"lv_show_apploovin", 10};
inline constexpr IntKey kCfTryReloadAppLovin{"cf_try_reload_applovin", 1};
inline constexpr IntKey kCfLoadOtherMaxLoaded{"cf_load_other_max_loaded", 0};
inline constexpr TextKey kConfBannerFloorEcpm{"conf_banner_floor_ecpm", ""};
inline constexpr TextKey kConfFullFloorEcpm{"conf_full_floor_ecpm", ""};

// Billboard ads and cross-promotion.
inline constexpr TextKey kAdmixTable{"admix_v1_6x5", ""};
inline constexpr IntKey kAdmixIndex{"admix_6x5_idx", 0};
inline constexpr IntKey kCfAdmixAlShow{"cf_admix_alshow", 1};
inline constexpr TextKey kCfGamePromo{"cf_game_promo", ""};
inline constexpr TextKey kMemGamePromoClick{"mem_game_promo_click", ""};
inline constexpr TextKey kMemGameWillPromo{"mem_game_will_promo", ""};

// This file's rows of the key table, the families by their stems.
std::span<const KeyRow> Rows();

}  // namespace PrefKeys
