#pragma once

namespace engine {

/// How a looping tween moves from one repetition to the next.
enum class LoopType {
    Restart,      ///< every repetition starts again from the start values
    Yoyo,         ///< odd repetitions play backwards, so the value swings to and fro
    Incremental,  ///< every repetition continues from where the last ended (single tweens only;
                  ///< a sequence treats it as Restart)
};

}  // namespace engine
