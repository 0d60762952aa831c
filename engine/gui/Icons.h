#pragma once
// The icons the interface draws, as UTF-8 text for any `Text`: "Icons::kSettings" alone, or
// joined with words ("std::string(Icons::kClose) + \" Close\""). They are code points of the
// Material Design icon font in the private-use range; the renderer merges exactly the icons
// declared here (the build scans this file) into every face of its atlas.
//
// Add an icon here, never as a bare "\uE..." elsewhere: its name says what it shows.

namespace Icons {

inline constexpr const char* kPointer = "\uE913";       // touch_app: a hand tapping
inline constexpr const char* kMoney = "\uEF63";         // payments: a banknote
inline constexpr const char* kCoin = "\uE263";          // monetization_on
inline constexpr const char* kMan = "\uE4EB";           // man
inline constexpr const char* kWoman = "\uE13E";         // woman
inline constexpr const char* kSwitch = "\uE8D4";        // swap_horiz
inline constexpr const char* kSettings = "\uE8B8";      // settings: a cog
inline constexpr const char* kSoundOn = "\uE050";       // volume_up
inline constexpr const char* kSoundOff = "\uE04F";      // volume_off
inline constexpr const char* kMusicOn = "\uE405";       // music_note
inline constexpr const char* kMusicOff = "\uE440";      // music_off
inline constexpr const char* kVibration = "\uE62D";     // vibration
inline constexpr const char* kVibrationOff = "\uE201";  // mobile_off
inline constexpr const char* kToggleOn = "\uE9F6";      // toggle_on
inline constexpr const char* kToggleOff = "\uE9F5";     // toggle_off
inline constexpr const char* kLock = "\uE897";          // lock
inline constexpr const char* kCheck = "\uE5CA";         // check: a tick
inline constexpr const char* kStar = "\uE838";          // star
inline constexpr const char* kBack = "\uE5C4";          // arrow_back
inline constexpr const char* kClose = "\uE5CD";         // close: a cross
inline constexpr const char* kPlay = "\uE037";          // play_arrow
inline constexpr const char* kTrophy = "\uEA23";        // emoji_events
inline constexpr const char* kGift = "\uE8F6";          // card_giftcard
inline constexpr const char* kAdVideo = "\uE63A";       // ondemand_video: a rewarded ad
inline constexpr const char* kRanking = "\uF20C";       // leaderboard
inline constexpr const char* kSpin = "\uEB40";          // casino: dice
inline constexpr const char* kMissions = "\uE85D";      // assignment
inline constexpr const char* kStock = "\uE8E5";         // trending_up
inline constexpr const char* kStockDown = "\uE8E3";     // trending_down
inline constexpr const char* kShop = "\uEA12";          // storefront
inline constexpr const char* kBuilding = "\uEA40";      // apartment
inline constexpr const char* kTroll = "\uEA66";         // theater_comedy
inline constexpr const char* kMoreGames = "\uEA28";     // sports_esports: a game pad
inline constexpr const char* kGrab = "\uE2EB";          // savings: a piggy bank
inline constexpr const char* kRate = "\uE8DC";          // thumb_up
inline constexpr const char* kPrivacy = "\uF0DC";       // privacy_tip
inline constexpr const char* kTerms = "\uE873";         // description: a page of text
inline constexpr const char* kSpeed = "\uE9E4";         // speed: a gauge
inline constexpr const char* kTimer = "\uE425";         // timer: a stopwatch
inline constexpr const char* kReplay = "\uE042";        // replay: an arrow round
inline constexpr const char* kHome = "\uE88A";          // home: a house
inline constexpr const char* kRun = "\uE566";           // directions_run: a running figure
inline constexpr const char* kBuild = "\uE869";         // build: a wrench
inline constexpr const char* kView = "\uE8F4";          // visibility: an eye
inline constexpr const char* kBike = "\uE52F";          // directions_bike
inline constexpr const char* kCar = "\uE531";           // directions_car
inline constexpr const char* kSupercar = "\uEB1C";      // electric_car: a sleek car with a bolt
inline constexpr const char* kMotorbike = "\uE91B";     // motorcycle
inline constexpr const char* kSofa = "\uE16B";          // weekend: a sofa
inline constexpr const char* kCottage = "\uE587";       // cottage
inline constexpr const char* kCastle = "\uEAB1";        // castle
inline constexpr const char* kSpeech = "\uE91F";        // record_voice_over: someone speaking
inline constexpr const char* kOutfit = "\uF19E";        // checkroom: a clothes hanger
inline constexpr const char* kUnlock = "\uE898";        // lock_open

struct IconEntry {
    const char* name;
    const char* text;
};

// Every icon above, for tests and tools.
inline constexpr IconEntry kAll[] = {
    {"Pointer", kPointer},
    {"Money", kMoney},
    {"Coin", kCoin},
    {"Man", kMan},
    {"Woman", kWoman},
    {"Switch", kSwitch},
    {"Settings", kSettings},
    {"SoundOn", kSoundOn},
    {"SoundOff", kSoundOff},
    {"MusicOn", kMusicOn},
    {"MusicOff", kMusicOff},
    {"Vibration", kVibration},
    {"VibrationOff", kVibrationOff},
    {"ToggleOn", kToggleOn},
    {"ToggleOff", kToggleOff},
    {"Lock", kLock},
    {"Check", kCheck},
    {"Star", kStar},
    {"Back", kBack},
    {"Close", kClose},
    {"Play", kPlay},
    {"Trophy", kTrophy},
    {"Gift", kGift},
    {"AdVideo", kAdVideo},
    {"Ranking", kRanking},
    {"Spin", kSpin},
    {"Missions", kMissions},
    {"Stock", kStock},
    {"StockDown", kStockDown},
    {"Shop", kShop},
    {"Building", kBuilding},
    {"Troll", kTroll},
    {"MoreGames", kMoreGames},
    {"Grab", kGrab},
    {"Rate", kRate},
    {"Privacy", kPrivacy},
    {"Terms", kTerms},
    {"Speed", kSpeed},
    {"Timer", kTimer},
    {"Replay", kReplay},
    {"Home", kHome},
    {"Run", kRun},
    {"Build", kBuild},
    {"View", kView},
    {"Bike", kBike},
    {"Car", kCar},
    {"Supercar", kSupercar},
    {"Motorbike", kMotorbike},
    {"Sofa", kSofa},
    {"Cottage", kCottage},
    {"Castle", kCastle},
    {"Speech", kSpeech},
    {"Outfit", kOutfit},
    {"Unlock", kUnlock},
};

}  // namespace Icons
