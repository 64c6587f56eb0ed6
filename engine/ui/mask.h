#pragma once

#include "engine/core/component.h"

namespace engine
{

/// Clips the widgets below its node to its node's rectangle (through the stencil buffer; masks
/// nest). Presses outside the rectangle do not reach the clipped widgets. The node's own graphic is
/// drawn unless showGraphic is off.
class Mask : public Component
{
public:
    bool ShowGraphic() const { return showGraphic; }
    void SetShowGraphic(bool value) { showGraphic = value; }

private:
    bool showGraphic = true;
};

} // namespace engine
