#pragma once
// The publisher layer's stored keys under the names its code uses; the texts are the key table's
// (publisher/PublisherKeys.h). All but the engine-side counters are given to the prefixed key store
// (MRXUtils / MirraUtils), which puts MIRRA_PREFIX in front.
#include "publisher/PublisherKeys.h"

namespace StaticStringsPlayerPrefs {

inline constexpr const char* MIRRA_PREFIX = PrefKeys::kMirraPrefix;

inline constexpr const char* FirstLoginFlag = PrefKeys::kFirstLoginFlag;
inline constexpr const char* FirstLoginTime = PrefKeys::kFirstLoginTime;
inline constexpr const char* NativeWidthSaved = PrefKeys::kNativeWidthSaved;
inline constexpr const char* NativeHeightSaved = PrefKeys::kNativeHeightSaved;
inline constexpr const char* HasInitTenjinFirst = PrefKeys::kHasInitTenjinFirst;
inline constexpr const char* MirraLoginCount = PrefKeys::kMirraLoginCount;
inline constexpr const char* VideoShowCount = PrefKeys::kVideoShowCount;
inline constexpr const char* IntersitialShowCount = PrefKeys::kIntersitialShowCount;
inline constexpr const char* MXInner_HasTenjinUploadADSCount = PrefKeys::kHasTenjinUploadADSCount;
inline constexpr const char* MXInner_HasTenjinUploadRVCount = PrefKeys::kHasTenjinUploadRVCount;  // not used
inline constexpr const char* MXInner_HasFirstShowIV1 = PrefKeys::kHasFirstShowIV1;
inline constexpr const char* MXInner_HasFirstShowIV2 = PrefKeys::kHasFirstShowIV2;
inline constexpr const char* MXInner_IV1ReachTimes = PrefKeys::kIV1ReachTimes;
inline constexpr const char* MXInner_IV2ReachTimes = PrefKeys::kIV2ReachTimes;
inline constexpr const char* SavePlayerPrefsSampleKey = "SavePlayerPrefsSampleKey";  // not used

// Prefixed keys without a constant of their own in the publisher's code.
inline constexpr const char* HasUploadEvent = PrefKeys::kHasUploadEvent;  // 10000 once sent
inline constexpr const char* PassLv_Log = PrefKeys::kPassLvLog;
inline constexpr const char* PassLvAdCount_Log = PrefKeys::kPassLvAdCountLog;
inline constexpr const char* Has24UploadToConversionValue = PrefKeys::kHas24UploadToConversionValue;
inline constexpr const char* HasShowReview = PrefKeys::kHasShowReview;
// Each online parameter's last remote value is stored under the parameter's own key.
// Each launch day is marked under its day of the year, "1" to "366".

// Engine-side counters, stored without the prefix.
inline constexpr IntKey mLoginCount = PrefKeys::kMLoginCount;
inline constexpr IntKey mPassCount = PrefKeys::kMPassCount;
inline constexpr IntKey mHasPoppedReview = PrefKeys::kMHasPoppedReview;

}  // namespace StaticStringsPlayerPrefs
