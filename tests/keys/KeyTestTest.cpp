/*
 * Checks the key-test countdown and the key-test poller with gtest. The countdown helper feeds
 * press flags to KeyTestCountdown::tick one tick at a time and records what each tick shows,
 * stopping after the first tick that ends. The poller tests build a KeyTestPoller from a read
 * callback, which returns an optional 16-bit button bitmap, and a show callback, which receives
 * (button, visible), plus a blink duration. run() keeps polling until requestStop is called or a
 * read returns nullopt. Tests that stop the poller from inside a callback use a pointer that is
 * set only after construction, so no callback may fire before run().
 */
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "keys/KeyTestCountdown.h"
#include "keys/KeyTestPoller.h"

using namespace kqm::keys;
using namespace std::chrono_literals;

namespace {

/// The ticks as the test button shows them: the number, "own" for its own caption, "end" after the last.
std::vector<std::string> countdown(const std::vector<bool>& pressesBeforeTicks) {
    KeyTestCountdown countdown;
    std::vector<std::string> shown;
    for (bool press : pressesBeforeTicks) {
        const auto tick = countdown.tick(press);
        // An empty tick.shown means the button shows its own caption rather than a number, so it
        // is recorded as "own".
        shown.push_back(tick.shown ? std::to_string(*tick.shown) : "own");
        // "end" is appended after the ending tick itself, and the loop breaks there. Press flags
        // after that point are never used, so the result can be shorter than the input.
        if (tick.ends) {
            shown.emplace_back("end");
            break;
        }
    }
    return shown;
}

using Step = std::pair<int, bool>;  // button, visible

}  // namespace

TEST(KeyTestCountdown, CountsFiveToZeroAndStartsAgainAfterAPress) {
    // Ten ticks with no press give 5, 4, 3, 2, 1 and 0 on the first six ticks, then "end". The
    // last four flags are never read.
    const std::vector<bool> none(10, false);
    EXPECT_EQ(countdown(none), (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "end"}));

    std::vector<bool> pressed(12, false);
    // Trace: ticks 1 to 3 show 5, 4 and 3. Ticks 4 and 5 each see a press and show "own". Tick 6
    // sees no press and restarts at 5. The count then runs down to 0 on tick 11 and ends on tick
    // 12, using all twelve flags.
    pressed[3] = true;  // a press seen before the fourth tick
    pressed[4] = true;  // and again before the fifth (the key still blinks)
    EXPECT_EQ(countdown(pressed),
              (std::vector<std::string>{"5", "4", "3", "own", "own", "5", "4", "3", "2", "1", "0", "end"}));
}

TEST(KeyTestPoller, ButtonsAreTheNineLowBits) {
    const std::vector<std::pair<std::uint16_t, std::vector<int>>> cases{
        {0x0000, {}}, {0x0004, {3}}, {0x0105, {1, 3, 9}}, {0xFE00, {}}, {0xFFFF, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // 0x0105 has bits 0, 2 and 8 set, which gives buttons 1, 3 and 9. 0xFE00 sets only bits 9 to
    // 15, so it gives no buttons. The bitmap is streamed into the failure message.
    for (const auto& [bitmap, buttons] : cases) EXPECT_EQ(KeyTestPoller::pressedButtons(bitmap), buttons) << bitmap;
}

// Each pressed button blinks in bit order; the loop polls again at once and stops when asked.
TEST(KeyTestPoller, PressedKeysBlinkOneAfterAnother) {
    std::vector<Step> steps;
    // The first poll presses buttons 1 and 3 (bits 0 and 2). The second poll has only high bits.
    // The third poll has nothing pressed.
    std::vector<std::uint16_t> states{0x0005, 0xFE00, 0x0000};
    std::size_t polls = 0;
    KeyTestPoller* self = nullptr;
    // The zero duration keeps the blinks from waiting. self is assigned before run(), so the read
    // callback can reach the poller.
    KeyTestPoller poller({[&]() -> std::optional<std::uint16_t> {
                              // Stop is requested on the third read (polls == 2). run() returns
                              // after that poll instead of polling forever.
                              if (polls + 1 == states.size()) self->requestStop();
                              return states[polls++];
                          },
                          [&](int button, bool visible) { steps.emplace_back(button, visible); }},
                         0ms);
    self = &poller;
    EXPECT_TRUE(poller.run());
    EXPECT_EQ(polls, states.size());
    // Each pressed button gets four show calls, alternating hidden and shown, and finishes before
    // the next button in bit order starts. The later polls add no steps.
    EXPECT_EQ(steps, (std::vector<Step>{{1, false},
                                        {1, true},
                                        {1, false},
                                        {1, true},  //
                                        {3, false},
                                        {3, true},
                                        {3, false},
                                        {3, true}}));
    // The press seen during run() is latched once. The first takePress consumes it, so the second
    // returns false.
    EXPECT_TRUE(poller.takePress());
    EXPECT_FALSE(poller.takePress());
    EXPECT_FALSE(poller.blinking());
}

TEST(KeyTestPoller, HighBitsAloneAreNoPress) {
    int shown = 0;
    KeyTestPoller* self = nullptr;
    KeyTestPoller poller({[&]() -> std::optional<std::uint16_t> {
                              // Stop is requested on the first read. 0xFE00 carries no button
                              // bits, so run() ends without a blink and without a press.
                              self->requestStop();
                              return 0xFE00;
                          },
                          [&](int, bool) { ++shown; }},
                         0ms);
    self = &poller;
    EXPECT_TRUE(poller.run());
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(poller.takePress());
}

TEST(KeyTestPoller, EndsWhenTheMouseDoesNotAnswer) {
    int polls = 0;
    KeyTestPoller poller({[&]() -> std::optional<std::uint16_t> {
                              ++polls;
                              return std::nullopt;
                          },
                          [](int, bool) { ADD_FAILURE() << "no key may blink"; }},
                         0ms);
    // A read returning nullopt ends run() at once with false, after exactly one poll and without
    // requestStop.
    EXPECT_FALSE(poller.run());
    EXPECT_EQ(polls, 1);
}

// Ending the test does not wait out a blink, and the key it hid is shown again.
TEST(KeyTestPoller, StopCutsABlinkShortWithTheKeyShown) {
    std::vector<Step> steps;
    std::promise<bool> hidden;
    KeyTestPoller* self = nullptr;
    // Every read reports bit 1, which is button 2. The 24-hour blink means run() would sit inside
    // the first blink until stopped.
    KeyTestPoller poller({[] { return std::optional<std::uint16_t>{0x0002}; },
                          [&](int button, bool visible) {
                              steps.emplace_back(button, visible);
                              // The first show call hides button 2. blinking() is sampled at that
                              // moment on the worker thread and handed to the main thread through
                              // the promise.
                              if (steps.size() == 1) hidden.set_value(self->blinking());
                          }},
                         24h);
    self = &poller;
    bool answered = false;
    // run() blocks, so it runs on a worker thread. answered is read only after join().
    std::thread worker([&] { answered = poller.run(); });
    // Waits until the key has been hidden, so requestStop lands in the middle of the blink.
    EXPECT_TRUE(hidden.get_future().get());  // blinking while the key is hidden
    // Stopping from the main thread cuts the day-long wait short. run() then shows the key again,
    // as the (2, true) step records, and returns true.
    poller.requestStop();
    worker.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(steps, (std::vector<Step>{{2, false}, {2, true}}));
    EXPECT_FALSE(poller.blinking());
}
