#pragma once

#include <string>
#include <typeinfo>

namespace engine
{

/// The short name of a type: no namespaces, no template arguments ("vantrel::PubSubManager" ->
/// "PubSubManager").
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string ShortTypeName()
{
    return ShortTypeName(typeid(T));
}

} // namespace engine
