#pragma once

namespace tumblix {

/// Where a share goes.
enum class SocialShareType { None = 0, Facebook = 1, GooglePlus = 2 };

}  // namespace tumblix
