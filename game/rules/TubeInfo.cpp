#include "game/rules/TubeInfo.h"

#include <algorithm>
#include <utility>

namespace tumblix {

TubeInfo::TubeInfo(std::int32_t id, std::vector<std::int32_t> balls)
    : tubeId(id), ballList(std::move(balls)) {
    Refresh();
}

void TubeInfo::Refresh() {
    hasSameBalls = false;
    isCompleted = false;
    if (ballList.empty()) return;
    const std::int32_t first = ballList.front();
    hasSameBalls = std::all_of(ballList.begin(), ballList.end(),
                               [first](std::int32_t id) { return id == first; });
    isCompleted = TubeSettled(ballList);
}

void TubeInfo::RemoveBall() {
    // The model never removes from an empty tube; guard anyway so a bad board cannot crash.
    if (!ballList.empty()) ballList.pop_back();
    Refresh();
}

void TubeInfo::AddBall(std::int32_t ballId) {
    ballList.push_back(ballId);
    Refresh();
}

}  // namespace tumblix
