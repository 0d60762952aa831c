/*
 * Turns an ad state into its enumerator's name, as constant text that the caller need not free.
 * The switch has no default, so an added state needs its own case here.
 */
#include "services/AdState.h"

const char* AdStateName(AD_State state) {
    switch (state) {
        case AD_State::AD_NONE:
            return "AD_NONE";
        case AD_State::AD_LOAD_FAIL:
            return "AD_LOAD_FAIL";
        case AD_State::AD_LOAD_OK:
            return "AD_LOAD_OK";
        case AD_State::AD_LOAD_OK_WAIT:
            return "AD_LOAD_OK_WAIT";
        case AD_State::AD_SHOW_FAIL:
            return "AD_SHOW_FAIL";
        case AD_State::AD_SHOW:
            return "AD_SHOW";
        case AD_State::AD_SHOW_MISS_CB:
            return "AD_SHOW_MISS_CB";
        case AD_State::AD_REWARD_FAIL:
            return "AD_REWARD_FAIL";
        case AD_State::AD_REWARD_OK:
            return "AD_REWARD_OK";
        case AD_State::AD_CLOSE:
            return "AD_CLOSE";
    }
    // Reached only by a number outside the enumerators, such as 10 cast to AD_State.
    return "AD_NONE";
}
