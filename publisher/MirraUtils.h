#pragma once
// The publisher's own helpers: the prefixed key store and date helpers of MRXUtils, plus the
// attribution start, the new-user milestones and the page openers.
#include <string>

#include "publisher/MRXUtils.h"

class MirraUtils : public MRXUtils {
public:
    // Starts the attribution service once per install.
    static void InitTenjinFirst();
    // Once per install per key (the key is its own prefixed flag).
    static void LogFirstEvent(int logType, const std::string& eventKey);

    // New-user level milestone: inside the new-user window, the first win with at least
    // "NewUserPassXLevel" levels won sends "new_user_pass_level".
    static void CheckPassLvAndAdEvent(int pLvNum, bool pWithAdCheck);
    // New-user ad milestone: "Passlevel&Count_Video" once "NewUserAdsCount" ads were shown.
    static void CheckAdCount();

    // The system language is Chinese.
    static bool IsCN();

    static void OpenPrivacyURL();
    static void OpenUserPolicy();
    static void OpenUrl(const std::string& url);
    static void OpenMoreGames() {}
    static void OpenSystemReviewPop();
    static void OpenReviewURL();
};
