/*
 * Completes initialization through the main-thread queue and writes events to the sink once that
 * has happened.
 */
#include "engine/services/facebook_desktop_service.h"

#include "engine/core/log.h"
#include "engine/time/main_thread_queue.h"

namespace engine
{

void FacebookDesktopService::Init(std::function<void()> onInitComplete)
{
    // The queued task holds only a weak reference, so it neither prolongs the service's life nor
    // touches a destroyed one.
    MainThreadQueue::Post(
        [alive = std::weak_ptr<FacebookDesktopService*>(self), done = std::move(onInitComplete)]
        {
            const std::shared_ptr<FacebookDesktopService*> service = alive.lock();
            if (!service)
            {
                return;
            }
            (*service)->initialized = true;
            // `initialized` is already true here, so the callback can call ActivateApp or
            // LogAppEvent at once.
            if (done)
            {
                done();
            }
        });
}

void FacebookDesktopService::ActivateApp()
{
    if (!initialized)
    {
        Log::Error("Facebook: app activation before initialization");
        return;
    }
    sink.Append(ActivateAppEvent, AnalyticsParameters{});
}

void FacebookDesktopService::LogAppEvent(std::string_view name, const AnalyticsParameters& parameters)
{
    if (initialized)
    {
        sink.Append(name, parameters);
    }
}

} // namespace engine
