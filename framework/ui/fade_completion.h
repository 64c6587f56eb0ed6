#pragma once

#include <memory>

namespace vantrel
{

/// A one-shot signal a fade style sets when its animation has finished. Copies share the signal.
class FadeCompletion
{
public:
    void Set() { *done = true; }
    bool IsSet() const { return *done; }

private:
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
};

} // namespace vantrel
