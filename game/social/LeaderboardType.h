#pragma once

namespace tumblix {

/// Kinds of leaderboards.
enum class LeaderboardType { Total = 0, Daily = 1 };

}  // namespace tumblix
