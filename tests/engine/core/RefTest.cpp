/*
 * Checks that a Ref stops pointing at its target once the target is destroyed, by whatever route,
 * and that it converts and compares like a pointer. One parameterised test builds a parent and
 * child, takes references to the child's component and object, runs the case's destroy action, and
 * looks both before and after the frame ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/core/Engine.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

using engine::Ref;
using engine::SceneObject;

class Target : public engine::Component {};
// Lets a Ref<Target> be tested on an object whose real type is more derived.
class Special : public Target {};

struct RefCase {
    friend void PrintTo(const RefCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Destroys something around `child` (its object sits under `parent`).
    std::function<void(engine::Engine&, SceneObject& parent, Target& child)> destroy;
    bool deferred;  // the reference holds until the end of the frame
};

class RefAfterDestroy : public EngineFixture, public ::testing::WithParamInterface<RefCase> {};

TEST_P(RefAfterDestroy, ReadsNone) {
    const RefCase& c = GetParam();
    auto* parent = engine().CreateObject("Parent");
    auto* child = engine().CreateObject("Child", parent)->AddComponent<Special>();
    Ref<Target> component(child);
    Ref<SceneObject> object(child->gameObject());
    ASSERT_TRUE(component);
    ASSERT_EQ(component.get(), child);

    c.destroy(engine(), *parent, *child);
    // A queued destroy leaves the target alive until the frame ends, so the reference still holds
    // here. DestroyImmediate and Shutdown must clear it before they return.
    EXPECT_EQ(static_cast<bool>(component), c.deferred);
    Tick();
    EXPECT_FALSE(component);
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(component.get(), nullptr);
    // The name is a const char*, so one side is made a std::string to compare text and not
    // addresses. Destroying only the component leaves its object, and the reference to it, alive.
    if (c.name != std::string("ComponentOnly")) {
        EXPECT_FALSE(object);
    } else {
        EXPECT_TRUE(object);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefAfterDestroy,
    ::testing::Values(
        RefCase{"Destroy", [](auto& e, auto&, Target& t) { e.Destroy(t.gameObject()); }, true},
        RefCase{"DestroyImmediate",
                [](auto& e, auto&, Target& t) { e.DestroyImmediate(t.gameObject()); }, false},
        RefCase{"ParentDestroyed", [](auto& e, SceneObject& p, auto&) { e.Destroy(&p); }, true},
        RefCase{"ComponentOnly", [](auto& e, auto&, Target& t) { e.Destroy(&t); }, true},
        RefCase{"Shutdown", [](auto& e, auto&, auto&) { e.Shutdown(); }, false}),
    [](const auto& info) { return info.param.name; });

using Refs = EngineFixture;

TEST_F(Refs, RefConvertsToBaseAndComparesByTarget) {
    auto* special = engine().CreateObject("S")->AddComponent<Special>();
    Ref<Special> derived(special);
    Ref<Target> base = derived;
    Ref<engine::Component> component(special);
    EXPECT_EQ(base.get(), special);
    EXPECT_TRUE(base == derived.get());
    Ref<Target> empty;
    EXPECT_FALSE(empty);
    // Empties this one reference. The target lives on, which the other reference shows.
    base.Reset();
    EXPECT_FALSE(base);
    EXPECT_TRUE(component);
}

}  // namespace
}  // namespace tumblix::test
