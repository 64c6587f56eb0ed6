#pragma once

#include <string>

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// "Store Review System/Settings": the least time between review requests (hours) and the game's store page.
struct StoreReviewSettings
{
    float minIntervalInHoursBetweenRequests = 0;
    std::string appStoreLink;

    float MinIntervalInHoursBetweenRequests() const { return minIntervalInHoursBetweenRequests; }
    const std::string& AppStoreLink() const { return appStoreLink; }
};

void ReadAsset(engine::DataReader& reader, StoreReviewSettings& settings);

} // namespace vantrel
