/*
 * Appends the listed pools in order and refuses negative amounts. An entry is appended even when
 * its check fails, so the list is meaningful only if the reader reports no error afterwards.
 */
#include "framework/core/pooling_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, PoolingSettings& settings)
{
    engine::DataReader list = reader.Child("poolsSettings");
    for (std::size_t i = 0; reader.Ok() && i < list.Size(); ++i)
    {
        engine::DataReader entry = list.At(i);
        PoolSettings pool;
        entry.Read("original", pool.original);
        entry.Read("amount", pool.amount);
        if (entry.Ok() && pool.amount < 0)
        {
            entry.Fail("amount", "must not be negative");
        }
        settings.poolsSettings.push_back(std::move(pool));
    }
}

} // namespace vantrel
