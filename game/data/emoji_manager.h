#pragma once

#include <array>

namespace game
{

/// The emoji appended to the reminder texts, each one character of UTF-8 text.
class EmojiManager
{
public:
    static constexpr const char* HearEyesEmoji = "😍";
    static constexpr const char* BlownEmoji = "🤯";
    static constexpr const char* ChipsEmoji = "🍟";
    static constexpr const char* RobotEmoji = "🤖";
    static constexpr const char* AfraidEmoji = "😱";
    static constexpr const char* WinkEmoji = "😉";
    static constexpr const char* LaughEmoji = "🤣";
    static constexpr const char* CoolGlassesEmoji = "😎";

    /// The emoji of the four general reminders, by the reminder's position.
    static constexpr std::array<const char*, 4> DefaultEmojis = {AfraidEmoji, WinkEmoji, LaughEmoji, CoolGlassesEmoji};
};

} // namespace game
