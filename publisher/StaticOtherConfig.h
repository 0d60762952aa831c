#pragma once
// The publisher's switches and texts: return reminders, review prompt levels, the platform
// leaderboard.
#include <string>

struct StaticOtherConfig {
    static inline bool IsDebugLog = true;
    static inline int FirstLoginPopLevel = -1;
    static inline int OtherLoginPopLevel = -1;

    static constexpr bool LocalNotitcifaction_Switch = true;
    // Three alternatives each, separated by "|||"; the EN texts are the Chinese ones too.
    static constexpr const char* MorrowMsgCN =
        "我命由我不由天，快来感受走路赚钱的体验！|||到底是哪个老六把我的钱偷了，赶紧回到游戏里把钱挣回来！|||"
        "确认过眼神，我是会变富的人！";
    static constexpr const char* MorrowMsgEN = MorrowMsgCN;
    static constexpr const char* Day357MsgCN =
        "老大，我们没钱了！快来游戏里赚一波吧！|||这条路真的太好赚钱了，YYDS！！|||"
        "芭比Q了，我年纪轻轻就在游戏里月入百万了？！";
    static constexpr const char* Day357MsgEN = Day357MsgCN;
    static constexpr const char* Day468MsgCN =
        "所以年轻人，有钱是真的好！一起加油吧！|||来开启快乐的一天，体验有钱人的滋味吧！|||"
        "金币收益已经爆满，上线领取一波？";
    static constexpr const char* Day468MsgEN = Day468MsgCN;
    static constexpr int MorrowHourNum = 20, MorrowMinuteNum = 0;
    static constexpr int Day357HourNum = 19, Day357MinuteNum = 4;
    static constexpr int Day468HourNum = 20, Day468MinuteNum = 4;

    static constexpr bool InitTenjinLater_Switch = true;
    static constexpr bool LeaderBoard_Switch = false;
    static constexpr const char* LeaderBoardId = "BossFightScore";
    static constexpr const char* kSDKShowAuthViewSwitch = "0";

    // The system language's name as the platform gives it: "ChineseSimplified", "ChineseTraditional",
    // "English" or "Unknown" (from the locale settings of the environment on the desktop).
    static std::string SystemLanguage();
};
