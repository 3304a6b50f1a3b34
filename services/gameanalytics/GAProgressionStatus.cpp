/*
 * Maps a progression status to a string literal, so the returned pointer stays valid and must not
 * be freed.
 */
#include "services/gameanalytics/GAProgressionStatus.h"

namespace services::gameanalytics {

const char* GAProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

}  // namespace services::gameanalytics
