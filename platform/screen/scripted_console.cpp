/*
 * Plays a string of bytes through the key decoder and hands out the resulting keys one by one.
 */
#include "platform/screen/scripted_console.h"

namespace platform::screen {

Key ScriptedConsole::read_key(const CellBuffer& /*screen*/) {
    // Loops because a byte may complete no key, or two: Esc followed by "a" gives both at once.
    while (next_key_ == keys_.size()) {
        keys_.clear();
        next_key_ = 0;
        if (next_ == script_.size()) {
            decoder_.timeout(keys_);
            if (keys_.empty()) throw ScriptExhausted();
            break;
        }
        const char byte = script_[next_++];
        if (byte == kPause)
            decoder_.timeout(keys_);
        else
            decoder_.feed(static_cast<unsigned char>(byte), keys_);
    }
    return keys_[next_key_++];
}

}  // namespace platform::screen
