/*
 * Maps the video and interstitial ad statuses to fixed names, returned as string literals that
 * callers must not free.
 */
#include "publisher/MirraAdTypes.h"

const char* MirraVideoStatusName(MirraVideoStatus status) {
    switch (status) {
        case MirraVideoStatus::SUCCESS:
            return "SUCCESS";
        case MirraVideoStatus::FAIL:
            return "FAIL";
        case MirraVideoStatus::CANCEL:
            return "CANCEL";
        case MirraVideoStatus::SHOW:
            return "SHOW";
        // Takes CLOSE and any value outside the enum, so the result is never null.
        default:
            return "CLOSE";
    }
}

const char* MirraIntersitialStatusName(MirraIntersitialStatus status) {
    switch (status) {
        case MirraIntersitialStatus::SHOW:
            return "SHOW";
        case MirraIntersitialStatus::FAIL:
            return "FAIL";
        default:
            return "CLOSE";
    }
}
