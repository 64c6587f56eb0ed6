/*
 * Reads the review interval and the store link from an asset, then fails the reader on a negative
 * interval; zero and fractions of an hour pass.
 */
#include "framework/services/store_review_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, StoreReviewSettings& settings)
{
    reader.Read("minIntervalInHoursBetweenRequests", settings.minIntervalInHoursBetweenRequests);
    reader.Read("appStoreLink", settings.appStoreLink);
    if (reader.Ok() && settings.minIntervalInHoursBetweenRequests < 0)
    {
        reader.Fail("minIntervalInHoursBetweenRequests", "must not be negative");
    }
}

} // namespace vantrel
