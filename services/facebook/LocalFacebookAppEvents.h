#pragma once

#include "services/eventlog/JsonLineLog.h"
#include "services/facebook/FacebookSettings.h"
#include "services/facebook/IFacebookAppEvents.h"

namespace services::facebook {

/// Local stand-in for Facebook app events: every event is one JSON line in the event file
/// ("service":"Facebook", "event": appEvent or purchase, the app id, then its fields) and one
/// trace call (app events: the name with their parameters; purchases: "fb_mobile_purchase" with
/// amount, currency and the parameters). The client token is never written.
class LocalFacebookAppEvents final : public IFacebookAppEvents {
  public:
    /// Trace name of a purchase.
    static constexpr const char* kPurchaseEventName = "fb_mobile_purchase";

    /// Events are filed under `settings.appId`, written to the file and trace of `setup`.
    LocalFacebookAppEvents(FacebookSettings settings, eventlog::JsonLineLogSetup setup);

    /// The IFacebookAppEvents operations, each recorded as described above.
    void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                     const AppEventParameters* parameters) override;
    void LogPurchase(float logPurchase, std::string_view currency,
                     const AppEventParameters* parameters) override;

    /// JSON form of a parameter map (an object; null for no map).
    static nlohmann::ordered_json ParametersJson(const AppEventParameters* parameters);
    /// JSON number for a single-precision amount, written with the float's shortest digits
    /// (1.99f is written 1.99, not 1.9900000095367432).
    static nlohmann::ordered_json FloatJson(float value);

  private:
    nlohmann::ordered_json Event(const char* kind) const;

    FacebookSettings settings_;
    eventlog::JsonLineLog log_;
};

}  // namespace services::facebook
