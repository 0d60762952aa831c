#pragma once
// Whether an interstitial may show at an interstitial point: (1) each point type shows nothing for
// its first N reaches, (2) after its first show only every M-th reach passes, (3) a minimum number of
// seconds must have passed since the last interstitial or rewarded video closed.
#include "common/Singleton.h"
#include "publisher/MRXTypes.h"

class MirraInterstitialTimer : public MirraSingleton<MirraInterstitialTimer> {
public:
    int IV1Times = 0;  // reaches toward the every-M-th rule since it last passed
    int IV2Times = 0;
    float startedTime = 0;  // game clock when the last ad closed


    // With justCheck the every-M-th counters stay as they are; the stored reach count and the
    // first-show flag still change.
    bool CanShow(IVADType ivType, bool justCheck);
    // Rule 1 alone; counts one reach.
    bool CheckIfReachFirstNTimes(IVADType ivType);
    void StartTimer();
};
