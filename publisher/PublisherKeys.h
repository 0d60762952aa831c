#pragma once
// The publisher layer's keys in the settings store.
#include <span>

#include "common/StoredKeys.h"

namespace PrefKeys {

// Names given to the publisher's key utility, which stores them with the prefix in front.
inline constexpr const char* kMirraPrefix = "Mirra_";
inline constexpr const char* kHasShowReview = "hasshowreview";
inline constexpr const char* kMirraLoginCount = "MirraLoginCount";
inline constexpr const char* kFirstLoginFlag = "FirstLoginFlag";
inline constexpr const char* kFirstLoginTime = "FirstLoginTime";
inline constexpr const char* kHas24UploadToConversionValue = "Has24UploadToConversionValue";
inline constexpr const char* kHasFirstShowIV1 = "HasFirstShowIV1";
inline constexpr const char* kHasFirstShowIV2 = "HasFirstShowIV2";
inline constexpr const char* kIV1ReachTimes = "IV1ReachTimes";
inline constexpr const char* kIV2ReachTimes = "IV2ReachTimes";
inline constexpr const char* kIntersitialShowCount = "IntersitialShowCount";
inline constexpr const char* kVideoShowCount = "VideoShowCount";
inline constexpr const char* kHasTenjinUploadADSCount = "HasTenjinUploadADSCount";
inline constexpr const char* kHasTenjinUploadRVCount = "HasTenjinUploadRVCount";
inline constexpr const char* kHasInitTenjinFirst = "HasInitTenjinFirst";
inline constexpr const char* kNativeWidthSaved = "NativeWidthSaved";
inline constexpr const char* kNativeHeightSaved = "NativeHeightSaved";
inline constexpr const char* kHasUploadEvent = "hasUploadEvent";
inline constexpr const char* kPassLvLog = "PassLv_Log";
inline constexpr const char* kPassLvAdCountLog = "PassLv&AdCount_Log";
// The engine-side publisher counters, stored without the prefix.
inline constexpr IntKey kMLoginCount{"mLoginCount", 0};
inline constexpr IntKey kMPassCount{"mPassCount", 0};
inline constexpr IntKey kMHasPoppedReview{"mHasPoppedReview", 0};

// The publisher's rows of the key table (ui/NameTables.h). Besides these, the key utility stores the
// day of the year ("1" to "366") as a login flag and each online parameter under its own name.
std::span<const KeyRow> PublisherRows();

}  // namespace PrefKeys
