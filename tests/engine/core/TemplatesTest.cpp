/*
 * Checks that a template registered under a path builds a fresh object tree each time, and that a
 * missing path or a throwing builder leaves no objects behind. Builders receive a root that
 * already exists and add components and children to it; OnCreate runs only afterwards. Errors
 * reach a direct caller as exceptions, while those thrown inside a routine are caught and logged
 * by the engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

using engine::SceneObject;
using engine::Templates;

class Tube : public engine::Component {
  public:
    int capacity = 0;
    // Stays -1 if OnCreate never runs and would be 0 if it ran before the builder set capacity, so
    // the expected 4 proves the order.
    int capacityAtCreate = -1;

  protected:
    void OnCreate() override { capacityAtCreate = capacity; }
};

class TemplateUse : public EngineFixture {
  protected:
    void SetUp() override {
        Templates::Register("Prefabs/Board/Tube", [](SceneObject& root) {
            root.AddComponent<Tube>()->capacity = 4;
            engine::CreateObject("Slot", &root);
        });
    }
};

TEST_F(TemplateUse, InstantiateBuildsACopyUnderTheParentAndCreatesAfterTheBuilder) {
    auto* board = engine().CreateObject("Board");
    SceneObject* a = Templates::Instantiate("Prefabs/Board/Tube", board);
    SceneObject* b = Templates::Instantiate("Prefabs/Board/Tube");
    ASSERT_NE(a, b);
    // The object is named after the last part of the path.
    EXPECT_EQ(a->name(), "Tube");
    EXPECT_EQ(a->parent(), board);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_NE(a->FindChild("Slot"), nullptr);
    EXPECT_EQ(a->GetComponent<Tube>()->capacityAtCreate, 4);
    EXPECT_TRUE(Templates::Exists("Prefabs/Board/Tube"));
    EXPECT_FALSE(Templates::Exists("Prefabs/Board/Ball"));
}

TEST_F(TemplateUse, MissingPathThrowsNamingThePath) {
    std::size_t before = engine().ObjectCount();
    try {
        Templates::Instantiate("Prefabs/PopUps/Missing");
        FAIL() << "no exception";
    } catch (const engine::MissingTemplateError& e) {
        EXPECT_EQ(std::string(e.what()), "Template not found: Prefabs/PopUps/Missing");
    }
    EXPECT_EQ(engine().ObjectCount(), before);
}

class Spawns : public engine::Component {
  protected:
    void OnStart() override { StartRoutine(Spawn()); }

  private:
    engine::Routine Spawn() {
        co_await engine::NextFrame();
        // Throws when the routine resumes, so the exception comes up inside a frame and not in the
        // code that created the object.
        Templates::Instantiate("Prefabs/Nowhere");
    }
};

TEST_F(TemplateUse, MissingTemplateInARoutineIsLoggedAtItsBoundary) {
    engine().CreateObject("Spawner")->AddComponent<Spawns>();
    // Leaves frames to spare after the throw; the exact match below also shows that the error is
    // logged just once.
    AdvanceFrames(3);
    EXPECT_EQ(log().Texts(engine::LogLevel::Error),
              std::vector<std::string>{
                  "Spawns :: routine :: Exception --> Template not found: Prefabs/Nowhere"});
}

TEST_F(TemplateUse, AFailingBuilderLeavesNothingBehind) {
    Templates::Register("Prefabs/Broken", [](SceneObject& root) {
        engine::CreateObject("Part", &root);
        throw std::runtime_error("bad sprite");
    });
    std::size_t before = engine().ObjectCount();
    // The exception reaches the caller and the root goes together with its Part, unlike a failing
    // scene builder, whose objects stay.
    EXPECT_THROW(Templates::Instantiate("Prefabs/Broken"), std::runtime_error);
    EXPECT_EQ(engine().ObjectCount(), before);
}

}  // namespace
}  // namespace tumblix::test
