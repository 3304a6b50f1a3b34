#pragma once

#include <vector>

#include "services/share/IShareSheet.h"

namespace services::share {

/// Share sheet for tests: keeps every intent it was asked to show.
class FakeShareSheet final : public IShareSheet {
  public:
    void Share(const ShareIntent& intent) override { intents.push_back(intent); }

    std::vector<ShareIntent> intents;
};

}  // namespace services::share
