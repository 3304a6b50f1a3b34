/*
 * Stands in for a window with a fixed size of at least 1 x 1 pixel, and passes screenshots to the
 * installed writer or fails with a message.
 */
#include "engine/backend/headless/HeadlessPlatform.h"

#include <algorithm>

namespace engine {

HeadlessPlatform::HeadlessPlatform(const HeadlessSettings& settings)
    : width_(std::max(settings.width, 1)), height_(std::max(settings.height, 1)) {}

bool HeadlessPlatform::Screenshot(Engine& engine, const std::string& path, std::string& error) {
    if (!writer_) {
        error = "screenshot " + path + ": this build has no offscreen renderer";
        return false;
    }
    return writer_(engine, width_, height_, path, error);
}

}  // namespace engine
