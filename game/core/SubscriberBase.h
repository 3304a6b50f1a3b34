#pragma once

#include "engine/core/Component.h"

namespace tumblix {

/// Base of components that subscribe to a manager on behalf of their object: when it starts it
/// runs Init(), which subscribes when the object carries an ISubscriber; when it is destroyed it
/// cancels the subscription under the same condition.
class SubscriberBase : public engine::Component {
  public:
    /// Calls Subscribe() when the same object carries a component implementing ISubscriber.
    virtual void Init();
    /// Subscribes; written by the subclass.
    virtual void Subscribe() = 0;
    /// Cancels the subscription; written by the subclass.
    virtual void CancelSubscribe() = 0;

  protected:
    /// Runs Init().
    void OnStart() override { Init(); }
    /// Calls CancelSubscribe() when the same object carries an ISubscriber.
    void OnDestroy() override;

  private:
    bool HasSubscriber() const;
};

}  // namespace tumblix
