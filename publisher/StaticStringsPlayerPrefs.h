#pragma once
// The publisher layer's stored keys. All but the last three are given to the prefixed key store
// (MRXUtils / MirraUtils), which puts MIRRA_PREFIX in front.
namespace StaticStringsPlayerPrefs {

inline constexpr const char* MIRRA_PREFIX = "Mirra_";

inline constexpr const char* FirstLoginFlag = "FirstLoginFlag";
inline constexpr const char* FirstLoginTime = "FirstLoginTime";
inline constexpr const char* NativeWidthSaved = "NativeWidthSaved";
inline constexpr const char* NativeHeightSaved = "NativeHeightSaved";
inline constexpr const char* HasInitTenjinFirst = "HasInitTenjinFirst";
inline constexpr const char* MirraLoginCount = "MirraLoginCount";
inline constexpr const char* VideoShowCount = "VideoShowCount";
inline constexpr const char* IntersitialShowCount = "IntersitialShowCount";
inline constexpr const char* MXInner_HasTenjinUploadADSCount = "HasTenjinUploadADSCount";
inline constexpr const char* MXInner_HasTenjinUploadRVCount = "HasTenjinUploadRVCount";  // not used
inline constexpr const char* MXInner_HasFirstShowIV1 = "HasFirstShowIV1";
inline constexpr const char* MXInner_HasFirstShowIV2 = "HasFirstShowIV2";
inline constexpr const char* MXInner_IV1ReachTimes = "IV1ReachTimes";
inline constexpr const char* MXInner_IV2ReachTimes = "IV2ReachTimes";
inline constexpr const char* SavePlayerPrefsSampleKey = "SavePlayerPrefsSampleKey";  // not used

// Prefixed keys without a constant of their own in the publisher's code.
inline constexpr const char* HasUploadEvent = "hasUploadEvent";  // 10000 once sent
inline constexpr const char* PassLv_Log = "PassLv_Log";
inline constexpr const char* PassLvAdCount_Log = "PassLv&AdCount_Log";
inline constexpr const char* Has24UploadToConversionValue = "Has24UploadToConversionValue";
inline constexpr const char* HasShowReview = "hasshowreview";
// Each online parameter's last remote value is stored under the parameter's own key.
// Each launch day is marked under its day of the year, "1" to "366".

// Engine-side counters, stored without the prefix.
inline constexpr const char* mLoginCount = "mLoginCount";
inline constexpr const char* mPassCount = "mPassCount";
inline constexpr const char* mHasPoppedReview = "mHasPoppedReview";

}  // namespace StaticStringsPlayerPrefs
