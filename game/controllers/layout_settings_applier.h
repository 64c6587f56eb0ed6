#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/data_reader.h"
#include "game/controllers/i_layout_settings.h"

namespace game
{

/// Applies a placed instance's settings with the same reader function that checked them when the location
/// file was read (TemplateSettings): the template adds one with a function that reads the fields into its
/// components. The reader has checked the file already, so faults cannot happen here.
class LayoutSettingsApplier final : public engine::Component, public ILayoutSettings
{
public:
    using Apply = std::function<void(engine::DataReader& settings)>;

    explicit LayoutSettingsApplier(Apply apply) : apply(std::move(apply)) {}

    void ApplyLayoutSettings(const nlohmann::json& settings) override
    {
        engine::DataReader reader(settings, "settings");
        apply(reader);
    }

private:
    Apply apply;
};

} // namespace game
