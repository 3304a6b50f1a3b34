#include "engine/core/VirtualClock.h"

#include <cmath>

namespace engine {

VirtualClock::VirtualClock(double step) : step_(step > 0.0 ? step : 1.0 / 60.0) {}

void VirtualClock::SetStep(double step) {
    step_ = step > 0.0 ? step : 1.0 / 60.0;
}

long VirtualClock::FramesFor(double seconds) const {
    if (!(seconds > 0.0)) return 0;
    // The same slack the routines allow, so "advance 0.25 s" ends on the frame a 0.25 s wait
    // resumes.
    return static_cast<long>(std::ceil(seconds / step_ - 1e-6));
}

}  // namespace engine
