/*
 * Holds the publisher layer's stored keys as one constant table, each row pairing a key with its
 * value type and stored form, for PublisherRows to hand out.
 */
#include "publisher/PublisherKeys.h"

namespace PrefKeys {

namespace {

using Type = KeyRow::Type;
constexpr KeyRow::Form kPrefixed = KeyRow::Form::Prefixed;

// The counters added with KeyRow::Of are stored without the prefix, so they must not be given
// kPrefixed like the rows above them.
constexpr KeyRow kRows[] = {
    {kHasShowReview, Type::Int, kPrefixed},
    {kMirraLoginCount, Type::Int, kPrefixed},
    {kFirstLoginFlag, Type::Int, kPrefixed},
    {kFirstLoginTime, Type::Text, kPrefixed},
    {kHas24UploadToConversionValue, Type::Int, kPrefixed},
    {kHasFirstShowIV1, Type::Int, kPrefixed},
    {kHasFirstShowIV2, Type::Int, kPrefixed},
    {kIV1ReachTimes, Type::Int, kPrefixed},
    {kIV2ReachTimes, Type::Int, kPrefixed},
    {kIntersitialShowCount, Type::Int, kPrefixed},
    {kVideoShowCount, Type::Int, kPrefixed},
    {kHasTenjinUploadADSCount, Type::Int, kPrefixed},
    {kHasTenjinUploadRVCount, Type::Int, kPrefixed},
    {kHasInitTenjinFirst, Type::Int, kPrefixed},
    {kNativeWidthSaved, Type::Text, kPrefixed},  // a float as text
    {kNativeHeightSaved, Type::Text, kPrefixed},
    {kHasUploadEvent, Type::Int, kPrefixed},
    {kPassLvLog, Type::Int, kPrefixed},
    {kPassLvAdCountLog, Type::Int, kPrefixed},
    KeyRow::Of(kMLoginCount),
    KeyRow::Of(kMPassCount),
    KeyRow::Of(kMHasPoppedReview),
};

}  // namespace

std::span<const KeyRow> PublisherRows() {
    // The span points into static storage, so it stays valid for the whole run.
    return kRows;
}

}  // namespace PrefKeys
