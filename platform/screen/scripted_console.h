// A console for tests: the keys come from a script of terminal bytes, decoded as the
// terminal's would be; the screen stays in memory.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/screen/form.h"

namespace platform::screen {

class ScriptedConsole : public Console {
  public:
    // The byte kPause stands for a pause longer than the Esc wait (so "\x1b" then kPause is
    // the Esc key); the end of the script is a pause too.
    static constexpr char kPause = '\xff';

    struct Ask {
        int line;
        int column;
        std::string screen;  // the screen text when the acceptance began
    };

    explicit ScriptedConsole(std::string script) : script_(std::move(script)) {}

    Key read_key(const CellBuffer& screen) override;
    void show(const CellBuffer& screen) override { shown_ = screen; }
    void accept_started(const Field& first, const CellBuffer& screen) override {
        asks.push_back(Ask{first.line, first.column, screen.text()});
    }

    std::vector<Ask> asks;  // every acceptance, in order
    bool script_used_up() const { return next_ == script_.size() && next_key_ == keys_.size(); }
    const CellBuffer& last_shown() const { return shown_; }

  private:
    std::string script_;
    std::size_t next_ = 0;
    std::vector<Key> keys_;
    std::size_t next_key_ = 0;
    KeyDecoder decoder_;
    CellBuffer shown_;
};

// The script ran out while the program still wanted keys.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

}  // namespace platform::screen
