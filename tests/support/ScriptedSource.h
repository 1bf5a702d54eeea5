#pragma once
// An input source a test plays while a page records: it reports the transitions the test tells it, as
// long as the page has started it.

#include <cstdint>

#include "macros/ui/InputSource.h"

namespace kqm::testing {

class ScriptedSource final : public macros::ui::InputSource {
public:
    using InputSource::InputSource;
    bool start() override { return started = true; }
    void stop() override { started = false; }
    bool desktopWide() const override { return true; }
    void key(std::uint8_t vk, bool down, quint64 ms) {
        if (started) emit keyChanged(vk, down, ms);
    }
    void button(std::uint8_t bit, bool down, quint64 ms) {
        if (started) emit buttonChanged(bit, down, ms);
    }
    bool started = false;
};

}  // namespace kqm::testing
