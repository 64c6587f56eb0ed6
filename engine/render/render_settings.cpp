/*
 * Keeps one shared settings object; Reset overwrites it in place, so references from Current stay
 * valid.
 */
#include "engine/render/render_settings.h"

namespace engine
{

RenderSettings& RenderSettings::Current()
{
    static RenderSettings current;
    return current;
}

void RenderSettings::Reset()
{
    Current() = RenderSettings{};
}

} // namespace engine
