#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace engine
{

/// Makes one object of type T the current one while this registration lives, and restores the
/// one before it afterwards (so a test can run its own runtime inside another). Main thread only.
template <typename T>
class CurrentRegistration
{
public:
    explicit CurrentRegistration(T* object) : previous(Slot()) { Slot() = object; }
    ~CurrentRegistration() { Slot() = previous; }
    CurrentRegistration(const CurrentRegistration&) = delete;
    CurrentRegistration& operator=(const CurrentRegistration&) = delete;

    static T* Get() { return Slot(); }
    /// The current object; with none there is nothing sane to go on with, so it aborts after logging.
    static T& Require()
    {
        if (T* current = Slot())
        {
            return *current;
        }
        Log::Error("No " + ShortTypeName<T>() + " is current: make one (with the runtime, or as its system) first");
        std::abort();
    }

private:
    static T*& Slot()
    {
        static T* current = nullptr;
        return current;
    }

    T* previous;
};

} // namespace engine
