#pragma once

namespace services::gameanalytics {

/// Status of a progression event: an attempt started, was completed or failed.
enum class GAProgressionStatus { Start, Complete, Fail };

/// "Start", "Complete" or "Fail".
const char* GAProgressionStatusName(GAProgressionStatus status);

}  // namespace services::gameanalytics
