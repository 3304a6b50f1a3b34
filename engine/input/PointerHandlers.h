#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

// The handler interfaces of the event system. They are grouped in one header because each is a
// single method and they are always used together. A component takes part in an event by
// deriving from the interface; the event system finds the first object, from the hit object up
// through its parents, with an active and enabled component implementing it, and calls every
// such component on that object.

/// Receives the press of a pointer over it.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// Receives the release (or cancel) of a press it took.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// Receives a click: press and release over the same object, without a drag between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// Receives the pointer entering the object (or one of its children).
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

/// Receives the pointer leaving the object (and all its children).
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

/// Receives the start of a drag that began on it (once the pointer moved past the threshold).
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// Receives every movement of a drag that began on it.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// Receives the end of a drag that began on it, after any drop of the same gesture.
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// Receives a drag released over it (before the end-drag reaches the drag's own object).
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
