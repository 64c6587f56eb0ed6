/*
 * Reads the reminder texts: four named notifications first, then the general list, whose length is
 * checked before its entries are read. Each entry goes through ReadText, which refuses empty
 * strings.
 */
#include "game/data/notifications_data.h"

#include <string>

#include "engine/core/data_reader.h"

namespace game
{

namespace
{

void ReadText(engine::DataReader& text, NotificationData& out)
{
    for (auto [field, value] : {std::pair{"Title", &out.Title}, std::pair{"Body", &out.Body}})
    {
        // Emptiness is tested only after a successful read, so a field that could not be read is
        // not also reported as empty.
        if (text.Read(field, *value) && value->empty())
        {
            text.Fail(field, "must not be empty");
        }
    }
}

void ReadNotification(engine::DataReader& reader, const char* field, NotificationData& out)
{
    engine::DataReader text = reader.Child(field);
    ReadText(text, out);
}

} // namespace

void ReadAsset(engine::DataReader& reader, NotificationsData& data)
{
    ReadNotification(reader, "UnlockNewSkinNotification", data.UnlockNewSkinNotification);
    ReadNotification(reader, "EnemySkinNotification", data.EnemySkinNotification);
    ReadNotification(reader, "SpecialRopeNotification", data.SpecialRopeNotification);
    ReadNotification(reader, "BossNotification", data.BossNotification);
    engine::DataReader list = reader.Child("DefaultNotifications");
    // Skipped when an earlier field has already failed. With three entries the message ends
    // "expected at least 4 general reminders, found 3".
    if (reader.Ok() && list.Size() < NotificationsData::MinDefaultNotifications)
    {
        reader.Fail("DefaultNotifications", "expected at least " +
                                                std::to_string(NotificationsData::MinDefaultNotifications) +
                                                " general reminders, found " + std::to_string(list.Size()));
    }
    // The reader's state is tested again before each entry, so nothing more is read once it has
    // failed.
    for (std::size_t i = 0; reader.Ok() && i < list.Size(); ++i)
    {
        engine::DataReader text = list.At(i);
        data.DefaultNotifications.emplace_back();
        ReadText(text, data.DefaultNotifications.back());
    }
}

} // namespace game
