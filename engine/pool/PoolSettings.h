#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

/// How a named pool makes and keeps its copies.
struct PoolSettings {
    /// Path of the template (engine Templates registry) the copies are made from; used when
    /// `builder` is empty. Default none.
    std::string templatePath;
    /// Fills a fresh root object as a template builder would; takes precedence over the path.
    /// Default none.
    std::function<void(SceneObject&)> builder;
    /// Copies made idle when the pool is created; default 0.
    int startSize = 0;
    /// Copies made at once when a take finds none idle (the one handed out included), at least
    /// 1; default 5. The extra ones stay idle and are not made past `maxSize`.
    int growthBlock = 5;
    /// Copies culling always keeps; default 0.
    int minSize = 0;
    /// Nominal size; 0 means no nominal size. Taking never refuses: past the maximum new copies
    /// are still made. Default 0.
    int maxSize = 0;
    /// When true, a copy returned while the pool holds more than `maxSize` (and more than
    /// `minSize`) copies is destroyed instead of kept idle. Default false.
    bool cull = false;
};

}  // namespace engine
