#include "engine/services/facebook_service.h"

#include "engine/core/log.h"
#include "engine/time/main_thread_queue.h"

namespace engine
{

void FacebookService::Init(std::function<void()> onInitComplete)
{
    const int started = generation;
    MainThreadQueue::Post(
        [started, done = std::move(onInitComplete)]
        {
            if (started != generation)
            {
                return;
            }
            initialized = true;
            if (done)
            {
                done();
            }
        });
}

void FacebookService::ActivateApp()
{
    if (!initialized)
    {
        Log::Error("Facebook: app activation before initialization");
        return;
    }
    sink.Append(ActivateAppEvent, AnalyticsParameters{});
}

void FacebookService::LogAppEvent(std::string_view name, const AnalyticsParameters& parameters)
{
    if (initialized)
    {
        sink.Append(name, parameters);
    }
}

void FacebookService::ResetForTests()
{
    initialized = false;
    ++generation;
}

} // namespace engine
