#pragma once

namespace tumblix {

/// The platform's in-app review prompt; there is none on the desktop, so it does nothing.
class NativeReviewRequest {
  public:
    static void RequestReview() {}
};

}  // namespace tumblix
