#pragma once

#include <string>

namespace vantrel
{

/// The contract of every pooled component: it remembers the template it was copied from (the
/// template's resource path), so that ReturnObject finds its pool.
class IPoolable
{
public:
    virtual ~IPoolable() = default;
    virtual const std::string& OriginalTemplate() const = 0;
    virtual void SetOriginalTemplate(std::string value) = 0;
};

} // namespace vantrel
