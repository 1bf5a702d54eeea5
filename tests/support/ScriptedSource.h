#pragma once
// An input source a test plays while a page records: it reports the transitions the test tells it, as
// long as the page has started it.

#include <cstdint>
#include <vector>

#include "macros/ui/InputSource.h"

namespace kqm::testing {

class ScriptedSource final : public macros::ui::InputSource {
public:
    /// One key or button transition (`code` a virtual key or a button bit).
    struct Transition {
        bool key = false;
        std::uint8_t code = 0;
        bool down = false;
        quint64 ms = 0;
    };

    using InputSource::InputSource;
    bool start() override { return started = true; }
    void stop() override { started = false; }
    [[nodiscard]] bool desktopWide() const override { return true; }
    void key(std::uint8_t vk, bool down, quint64 ms) {
        if (started) emit keyChanged(vk, down, ms);
    }
    void button(std::uint8_t bit, bool down, quint64 ms) {
        if (started) emit buttonChanged(bit, down, ms);
    }
    /// Everything one read of the desktop brought, reported in order as a desktop source does: after
    /// every report the source looks at itself again and ends when a receiver has stopped it.
    void play(const std::vector<Transition>& transitions) {
        for (const Transition& t : transitions) {
            if (!started) return;
            if (t.key) {
                emit keyChanged(t.code, t.down, t.ms);
            } else {
                emit buttonChanged(t.code, t.down, t.ms);
            }
        }
    }
    bool started = false;
};

}  // namespace kqm::testing
