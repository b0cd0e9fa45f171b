/*
 * Sends the screen's name as an event parameter, or nothing when there is no default analytics
 * object.
 */
#include "screens/ScreenAnalytics.h"

#include <string>

#include "platform/analytics/Analytics.h"

namespace skew {

void LogScreenVisit(std::string_view screen) {
    if (Analytics* analytics = Analytics::Default())
        analytics->LogEvent("screen_visit", {{"screen", std::string(screen)}});
}

}  // namespace skew
