/*
 * Drives pointers through the event system and checks which handlers run, on which object and in
 * what order. SetUp builds a canvas with two squares whose recorders append a line per event to
 * one shared vector, and the tests compare that vector with an expected sequence. A pointer driver
 * supplies most input and runs the frames it needs; tests that post events directly call Tick
 * themselves. Where one test runs several cases, it clears the vector before each.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/PointerDriver.h"

namespace {

using engine::PointerEventData;
using engine::SceneObject;
using engine::Vec2;

// Writes "<object>:<event>" for every pointer event it receives.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler {
  public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("beginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("endDrag", e); }
    void OnDrop(PointerEventData& e) override {
        Note("drop", e);
        // The drop names the dragged object.
        dropped = e.pointerDrag.get();
    }
    // Kept as a plain pointer for comparison; null until a drop arrives.
    SceneObject* dropped = nullptr;

  private:
    // The event data is ignored, so lines caused by different pointers differ only in the object's
    // name.
    void Note(const char* what, const PointerEventData&) {
        log_->push_back(gameObject()->name() + ":" + what);
    }
    std::vector<std::string>* log_;
};

// Drop handler only: receives drops that bubble up from its children.
class DropOnly : public engine::Component, public engine::IDropHandler {
  public:
    explicit DropOnly(std::vector<std::string>* log) : log_(log) {}
    void OnDrop(PointerEventData&) override { log_->push_back(gameObject()->name() + ":drop"); }

  private:
    std::vector<std::string>* log_;
};

// Throws from its handler to show that the exception stays with one component and does not stop
// the gesture.
class Thrower : public engine::Component, public engine::IPointerDownHandler {
  public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

// The 540 x 960 window shows the 1080 x 1920 canvas at half size: world (x, y) is at screen
// (270 + x / 2, 480 + y / 2). A and B are 200 x 200 squares at x = -300 and x = +300; "Gap" is
// a screen point over nothing.
class EventSystemTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        SceneObject* canvasObject = engine().CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // Set before the squares are made, because MakeSquare falls back to this parent.
        canvas = canvasObject;
        a = MakeSquare("A", {-300, 0});
        // Created after A under the same parent, so it is drawn later and wins where the two
        // overlap.
        b = MakeSquare("B", {300, 0});
        a->AddComponent<Recorder>(&events);
        b->AddComponent<Recorder>(&events);
    }

    // Makes an image, which the pointer can hit, 200 canvas units wide and high, so 100 px on
    // screen. The position is relative to the parent; without one the square goes on the canvas,
    // which must already exist.
    SceneObject* MakeSquare(const std::string& name, Vec2 at, SceneObject* parent = nullptr) {
        SceneObject* o = engine().CreateObject(name, parent ? parent : canvas);
        o->AddComponent<engine::Image>();
        engine::RectTransform rt(o);
        rt.SetSizeDelta({200, 200});
        rt.SetAnchoredPosition(at);
        return o;
    }

    // Does not flip y. For example (-300, 0) becomes (120, 480), so A covers x from 70 to 170 on
    // screen.
    static Vec2 Screen(Vec2 world) { return {270 + world.x / 2, 480 + world.y / 2}; }

    // The log with runs of one repeated line shortened to one line (the number of drag events
    // depends on the number of moves, not on the order).
    std::vector<std::string> Collapsed() const {
        std::vector<std::string> out;
        // Looks only at the last line kept, so only neighbours merge: drag, drag, exit, drag
        // becomes drag, exit, drag.
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

    tumblix::test::PointerDriver pointer{harness()};
    std::vector<std::string> events;
    SceneObject* canvas = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    const Vec2 pa = Screen({-300, 0});
    const Vec2 pb = Screen({300, 0});
    const Vec2 gap = Screen({0, 0});
};

struct Gesture {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    std::vector<std::string> expected;
};

// A press on empty space has no object to drag, which is why the row that starts at gap gives B
// only enter and exit.
TEST_F(EventSystemTest, FullEventOrderOfGestures) {
    // The offset is about 36 px long, and the point it leads to, (150, 500), is still inside A.
    const Vec2 pa2 = pa + Vec2{30, 20};  // still on A, past the drag threshold
    const Vec2 pb2 = pb + Vec2{-30, 20};
    // Each point after the first is one move (one frame); the release is at the last point.
    const Gesture gestures[] = {
        {"drag from A dropped on B",
         {pa, pa2, gap, pb},
         {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:exit", "A:drag", "B:enter", "A:drag",
          "A:up", "B:drop", "A:endDrag", "B:exit"}},
        {"drag that leaves A at its first move",
         {pa, gap, pb},
         {"A:enter", "A:down", "A:exit", "A:beginDrag", "A:drag", "B:enter", "A:drag", "A:up",
          "B:drop", "A:endDrag", "B:exit"}},
        {"drag from A dropped back on A",
         {pa, pa2, gap, pa},
         {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:exit", "A:drag", "A:enter", "A:drag",
          "A:up", "A:drop", "A:endDrag", "A:exit"}},
        {"drag within A, dropped on A",
         {pa, pa2},
         {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:up", "A:drop", "A:endDrag", "A:exit"}},
        {"drag from A released over nothing",
         {pa, pa2, gap},
         {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:exit", "A:drag", "A:up", "A:endDrag"}},
        {"drag from A across B, released over nothing",
         {pa, pa2, gap, pb, pb2, gap},
         {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:exit", "A:drag", "B:enter", "A:drag",
          "B:exit", "A:drag", "A:up", "A:endDrag"}},
        {"drag begun over nothing, released on B", {gap, pb}, {"B:enter", "B:exit"}},
        {"tap on A", {pa}, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
        {"press on A, move under the threshold, release",
         {pa, pa + Vec2{4, 5}},
         {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
    };
    // All gestures run on one fixture, so each must leave no pressed pointer behind; the check at
    // the end of the loop catches state that would spoil the next row.
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        events.clear();
        // A move settles exit and enter before the drag, so leaving A on the very first move gives
        // A:exit before A:beginDrag. A release gives up, drop, endDrag and then exit, and a
        // gesture that became a drag gives no click.
        pointer.DragAlong(g.path, 1);
        EXPECT_EQ(Collapsed(), g.expected);
        EXPECT_FALSE(engine::EventSystem::Of(engine()).IsAnyPointerDown());
    }
}

TEST_F(EventSystemTest, DropAndDragEventsCarryTheDraggedObjectAndPositions) {
    pointer.Drag(a, b);
    EXPECT_EQ(b->GetComponent<Recorder>()->dropped, a);
    // The engine's pointer position is where the release happened.
    EXPECT_EQ(engine::Input::mousePosition().xy(), pb);
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(EventSystemTest, DragBeginsOnlyPastTheThreshold) {
    struct Case {
        int threshold;
        // In screen pixels. The canvas is shown at half size, so 9 px is 18 canvas units and would
        // pass a threshold of 10 if the units were mixed up.
        float distance;
        bool drags;
    };
    // The threshold is inclusive: a move of exactly 10 px drags, 9 px does not. The longest move,
    // 30 px, ends at x = 150, still on A, so a case without a drag can end in a click.
    const Case cases[] = {{10, 9.0f, false},
                          {10, 10.0f, true},
                          {10, 30.0f, true},
                          {0, 1.0f, true},
                          {40, 30.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threshold << " px, moved " << c.distance);
        engine::EventSystem::Of(engine()).SetPixelDragThreshold(c.threshold);
        events.clear();
        pointer.Press(pa);
        pointer.MoveTo(pa + Vec2{c.distance, 0});
        EXPECT_EQ(engine::EventSystem::Of(engine()).IsDragging(0), c.drags);
        // Releases where the pointer already is, so the release adds no distance.
        pointer.Release(pointer.position());
        const bool clicked = std::find(events.begin(), events.end(), "A:click") != events.end();
        EXPECT_EQ(clicked, !c.drags);
    }
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstParentWithAHandler) {
    // C is a raycast target inside B without handlers: B gets what C would.
    SceneObject* c = MakeSquare("C", {0, 0}, b);
    // C is 50 px wide on screen and centred in B, so pb hits C and the events have to climb one
    // level to reach B.
    engine::RectTransform(c).SetSizeDelta({100, 100});
    pointer.DragAlong({pa, gap, pb}, 1);
    EXPECT_EQ(Collapsed(), (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:beginDrag",
                                                     "A:drag", "B:enter", "A:drag", "A:up",
                                                     "B:drop", "A:endDrag", "B:exit"}));

    // A drop-only handler on a plain parent takes drops from an image below it.
    events.clear();
    // Holder has no image and cannot be hit itself: D takes the pointer and the drop climbs to
    // Holder. It handles neither enter nor exit, so those leave no line.
    SceneObject* holder = engine().CreateObject("Holder", canvas);
    holder->AddComponent<DropOnly>(&events);
    MakeSquare("D", {0, 500}, holder);
    pointer.DragAlong({pa, gap, Screen({0, 500})}, 1);
    EXPECT_EQ(Collapsed(),
              (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:beginDrag", "A:drag",
                                        "A:up", "Holder:drop", "A:endDrag"}));
}

TEST_F(EventSystemTest, TopmostActiveTargetTakesThePointer) {
    // B moved over A and drawn later: B is hit. Switched off, A is hit again.
    engine::RectTransform(b).SetAnchoredPosition({-300, 0});
    pointer.Click(pa);
    EXPECT_EQ(Collapsed(),
              (std::vector<std::string>{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
    events.clear();
    b->SetActive(false);
    pointer.Click(pa);
    EXPECT_EQ(Collapsed(),
              (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    // Not a raycast target: the pointer goes through.
    events.clear();
    // B is still inactive and the canvas itself takes no hits, so nothing is left under the
    // pointer.
    a->GetComponent<engine::Image>()->SetRaycastTarget(false);
    pointer.Click(pa);
    EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, ASecondPressOfTheSamePointerCancelsTheFirst) {
    auto& es = engine::EventSystem::Of(engine());
    pointer.Press(pa);
    // Moves 40 px to (120, 520), still on A, which reaches to y = 530; this starts the drag.
    pointer.MoveTo(pa + Vec2{0, 40});
    // Posted straight to the event system under id 0, so Tick has to run the frame. The old
    // gesture is closed first, with up, endDrag and exit but no drop, and only then does B get its
    // press.
    es.PostPointerDown(pb, 0);  // no release came for the first press
    Tick();
    EXPECT_EQ(Collapsed(),
              (std::vector<std::string>{"A:enter", "A:down", "A:beginDrag", "A:drag", "A:up",
                                        "A:endDrag", "A:exit", "B:enter", "B:down"}));
    pointer.Release(pb);
    EXPECT_EQ(events.back(), "B:exit");
}

TEST_F(EventSystemTest, CancelEndsTheDragWithoutDropOrClick) {
    pointer.Press(pa);
    pointer.MoveTo(gap);
    pointer.MoveTo(pb);
    // The pointer is over B, where a release would give B:drop. Cancelling leaves that out but
    // still sends up and endDrag, so A learns that the drag is over.
    pointer.Cancel();
    EXPECT_EQ(Collapsed(),
              (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:beginDrag", "A:drag",
                                        "B:enter", "A:drag", "A:up", "A:endDrag", "B:exit"}));
}

TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstPointerCounts) {
    tumblix::test::PointerDriver second(harness(), 1);
    struct Case {
        bool multiTouch;
        std::vector<std::string> expected;
    };
    // With multi-touch off the second finger leaves no line, not even an enter on B. With it on,
    // B's whole tap falls between A:down and A:up, and each pointer keeps its own press.
    const Case cases[] = {
        {false, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
        {true,
         {"A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click", "B:exit", "A:up", "A:click",
          "A:exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiTouch ? "multi-touch on" : "multi-touch off");
        engine::App::SetMultiTouchEnabled(c.multiTouch);
        events.clear();
        pointer.Press(pa);
        second.Click(pb);  // a second finger taps B while the first is held
        pointer.Release(pa);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(EventSystemTest, MouseHoversWithoutPressAndKeepsHoveringAfterRelease) {
    // The mouse has a position even with no button down, so moves alone give enter and exit. A
    // finger exists only while it touches, which is why touch gestures begin with enter and end
    // with exit while this click on B does neither.
    tumblix::test::PointerDriver mouse(harness(), engine::kMousePointerId);
    mouse.MoveTo(pa);
    mouse.MoveTo(pb);
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter", "A:exit", "B:enter"}));
    events.clear();
    mouse.Click(pb);
    EXPECT_EQ(events, (std::vector<std::string>{"B:down", "B:up", "B:click"}));
    mouse.MoveTo(gap);
    EXPECT_EQ(events.back(), "B:exit");
}

TEST_F(EventSystemTest, DestroyedPressObjectGetsNothingAndTheGestureEnds) {
    pointer.Press(pa);
    pointer.MoveTo(pa + Vec2{0, 40});
    // Destroyed in the middle of the drag: A gets no exit, up or endDrag after this, and the later
    // moves and the release must cope with a press object that is gone.
    engine::DestroyImmediate(a);
    // Clears the fixture's raw pointer, which would dangle from here on.
    a = nullptr;
    pointer.MoveTo(gap);
    pointer.MoveTo(pb);
    pointer.Release(pb);
    // B sees the pointer pass, but no drop: the drag's object is gone.
    EXPECT_EQ(Collapsed(), (std::vector<std::string>{"A:enter", "A:down", "A:beginDrag", "A:drag",
                                                     "B:enter", "B:exit"}));
    EXPECT_FALSE(engine::EventSystem::Of(engine()).IsAnyPointerDown());
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheEventGoesOn) {
    // Sits beside the Recorder on the same object, so both handle the press. The up and click that
    // follow show that the throw did not end the gesture.
    a->AddComponent<Thrower>();
    pointer.Click(pa);
    EXPECT_EQ(Collapsed(),
              (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "Thrower :: OnPointerDown :: Exception --> boom"));
}

TEST_F(EventSystemTest, InputWaitsForTheInputPhase) {
    auto& es = engine::EventSystem::Of(engine());
    // Posting only queues: one Tick handles both events in order, so a press and release within a
    // single frame still make a full tap.
    es.PostPointerDown(pa);
    es.PostPointerUp(pa);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(es.pendingCount(), 2u);
    Tick();
    EXPECT_EQ(es.pendingCount(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

}  // namespace
