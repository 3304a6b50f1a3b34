#pragma once

namespace services::ads {

/// The size of a banner in density-independent points.
struct AdSize {
    /// Width in points; ignored when `fullWidth`. Default 320.
    int width = 320;
    /// Height in points; 0 lets the service choose. Default 50.
    int height = 50;
    /// Spans the whole screen width; default false.
    bool fullWidth = false;

    /// The smart banner: the full screen width, the height chosen by the service.
    static constexpr AdSize SmartBanner() {
        return AdSize{.width = 0, .height = 0, .fullWidth = true};
    }
    /// True for the smart banner.
    constexpr bool IsSmartBanner() const { return fullWidth && height == 0; }
};

}  // namespace services::ads
