#include "device/Sleeper.h"

#include <thread>

namespace kqm::device {

void RealSleeper::sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace kqm::device
