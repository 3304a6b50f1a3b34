// The scene helpers: templates and pooled objects placed under the UI, the tutorial overlay,
// world points brought onto the canvas, and the component helpers.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/json/Field.h"
#include "engine/pool/Pools.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/Utilities.h"
#include "game/puzzle/TutorialUI.h"
#include "game/util/Constants.h"
#include "game/util/Extensions.h"
#include "game/util/PrefabConstants.h"
#include "game/util/VelmoraUtilities.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

// A component with declared fields, for CopyComponent.
class Probe : public engine::Component {
  public:
    // The defaults differ from the values the copy test sets (9, "set", 4.0), so a field that was
    // not copied shows up.
    int count = 1;
    std::string label = "fresh";
    float unlisted = 0.0f;  // not in Fields(): not copied
    // Lists the members that take part in a copy. A new member stays out of it until it is added
    // to this tuple.
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(Probe, count), ENGINE_JSON_FIELD(Probe, label)};
    }
};

// A scene of two canvases (the first is the default parent) and a main camera.
class SceneHelpersTest : public EngineFixture {
  protected:
    // The order of creation matters: "Canvas" comes before "OtherCanvas", and the tests that pass
    // no parent expect the first one.
    void SetUp() override {
        canvas = engine().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        other = engine().CreateObject("OtherCanvas");
        other->AddComponent<engine::Canvas>();
        engine::SceneObject* camera = engine().CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        // The scale, position and offset are all set away from their neutral values on purpose. A
        // helper that forgot to reset one of them would leave 3, 40 or 5 behind and fail the
        // checks.
        engine::Templates::Register("Prefabs/Probe", [](engine::SceneObject& root) {
            root.AddComponent<engine::Text>();
            root.SetLocalScale({3.0f, 3.0f, 3.0f});
            root.SetLocalPosition({40.0f, 50.0f, 0.0f});
            engine::RectTransform(&root).SetOffsetMin({5.0f, 6.0f});
        });
        Tick();
    }
    // Looks at local values, so the origin meant here is that of the parent, wherever the parent
    // stands.
    static void ExpectAtOrigin(const engine::SceneObject* object) {
        EXPECT_EQ(object->localPosition(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(object->localScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
    }
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* other = nullptr;
};

TEST_F(SceneHelpersTest, ATemplateWithoutAParentGoesUnderTheFirstCanvasAtTheOrigin) {
    engine::SceneObject* object = VelmoraUtilities::CreateUIPrefab("Prefabs/Probe", nullptr);
    EXPECT_EQ(object->parent(), canvas);
    ExpectAtOrigin(object);
    EXPECT_EQ(VelmoraUtilities::CreateUIPrefab("Prefabs/Probe", other)->parent(), other);
}

// The template starts with a lower-left offset of (5, 6). Both offsets have to end at zero, which
// puts the edges of the rectangle exactly on its anchors.
TEST_F(SceneHelpersTest, APopUpCoversItsParent) {
    engine::SceneObject* popUp = VelmoraUtilities::CreatePopUp("Prefabs/Probe", other);
    EXPECT_EQ(popUp->parent(), other);
    const engine::RectTransform rect(popUp);
    EXPECT_EQ(rect.offsetMin(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(rect.offsetMax(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(SceneHelpersTest, PooledObjectsGoUnderTheGivenTheForegroundOrTheFirstCanvas) {
    engine::PoolSettings settings;
    // Scale 2 plays the same part as the template's scale 3: ExpectAtOrigin passes only if the
    // helper resets it to 1.
    settings.builder = [](engine::SceneObject& root) { root.SetLocalScale({2, 2, 2}); };
    ASSERT_TRUE(engine::Pools::CreatePool("Pool_Probe", settings));
    engine::SceneObject* plain = VelmoraUtilities::CreateUIPrefabWithPool("Pool_Probe", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->parent(), canvas);
    ExpectAtOrigin(plain);
    EXPECT_EQ(Utilities::CreateUIPrefabWithPool("Pool_Probe", nullptr)->parent(), canvas)
        << "no foreground canvas: the first canvas";
    // The object has no Canvas component; the tag alone makes it the foreground parent. The same
    // call gave the first canvas a moment ago, so the tag is looked up again on each call and an
    // earlier miss is not remembered.
    engine::SceneObject* foreground = engine().CreateObject("CanvasFG");
    foreground->SetTag(Constants::TAG_CANVAS_FG);
    EXPECT_EQ(Utilities::CreateUIPrefabWithPool("Pool_Probe", nullptr)->parent(), foreground);
    EXPECT_EQ(VelmoraUtilities::CreateUIPrefabWithPool("Pool_Probe", nullptr)->parent(), canvas)
        << "the plain one ignores the tag";
    // A pool name that was not created yields null instead of an object, so callers have to check
    // the result.
    EXPECT_EQ(VelmoraUtilities::CreateUIPrefabWithPool("Pool_None", nullptr), nullptr);
}

TEST_F(SceneHelpersTest, TheStarterTutorialFillsTheCanvasAndKnowsItsType) {
    // The template is registered under the constant the helper looks up, with a size of 300 by
    // 200, so that the zero size difference expected below proves the overlay was stretched. It
    // carries a TutorialUI because the helper writes the tutorial type into that component.
    engine::Templates::Register(PrefabConstants::PREFAB_TUTORIAL_STARTER,
                                [](engine::SceneObject& root) {
                                    engine::RectTransform(&root).SetSizeDelta({300.0f, 200.0f});
                                    root.AddComponent<TutorialUI>();
                                });
    engine::SceneObject* overlay = Utilities::CreateTutorial(TutorialType::Starter);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), canvas);
    EXPECT_EQ(engine::RectTransform(overlay).sizeDelta(), (engine::Vec2{0.0f, 0.0f}));
    ASSERT_NE(overlay->GetComponent<TutorialUI>(), nullptr);
    EXPECT_EQ(overlay->GetComponent<TutorialUI>()->tutorialType, TutorialType::Starter);
    EXPECT_EQ(Utilities::CreateTutorial(static_cast<TutorialType>(9)), nullptr)
        << "a type without a template";
}

// Compares the two points through the camera rather than against fixed coordinates: the converted
// point must project to the same pixel as the world point, within 0.001. The check therefore holds
// for any camera set-up, and a separate one makes sure of the plane.
TEST_F(SceneHelpersTest, AWorldPointComesOntoTheCanvasPlaneWhereTheCameraShowsIt) {
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The last point has a depth of 25 where the others have 0, so merely handing the input back
    // cannot satisfy the plane check for all three.
    for (const engine::Vec3 world :
         {engine::Vec3{0, 0, 0}, engine::Vec3{120, -300, 0}, engine::Vec3{-400, 700, 25}}) {
        const engine::Vec3 ui = Utilities::WorldToUISpace(canvas, world);
        const engine::Vec3 seen = camera->WorldToScreenPoint(world);
        const engine::Vec3 shown = camera->WorldToScreenPoint(ui);
        EXPECT_NEAR(shown.x, seen.x, 1e-3f);
        EXPECT_NEAR(shown.y, seen.y, 1e-3f);
        // Taken into the canvas's own space, a point on its plane has z = 0, however the canvas is
        // placed in the world.
        EXPECT_NEAR(canvas->InverseTransformPoint(ui).z, 0.0f, 1e-3f) << "on the canvas plane";
    }
    // Without a canvas there is no plane to convert to, and the point comes back unchanged.
    EXPECT_EQ(Utilities::WorldToUISpace(nullptr, {1, 2, 3}), (engine::Vec3{1, 2, 3}));
}

TEST_F(SceneHelpersTest, TheLayerReachesEveryDescendantActiveOrNot) {
    engine::SceneObject* root = engine().CreateObject("Root");
    engine::SceneObject* child = engine().CreateObject("Child", root);
    // A grandchild of the root, and switched off below: the walk must go deeper than the direct
    // children and must not skip inactive objects.
    engine::SceneObject* hidden = engine().CreateObject("Hidden", child);
    hidden->SetActive(false);
    Extensions::SetLayerRecursively(root, 5);
    for (const engine::SceneObject* o : {root, child, hidden})
        EXPECT_EQ(o->layer(), 5) << o->name();
    EXPECT_EQ(canvas->layer(), 0) << "nothing outside the tree";
}

TEST_F(SceneHelpersTest, ComponentHelpersAddFindDestroyAndCopy) {
    engine::SceneObject* object = engine().CreateObject("Holder");
    // The first call adds the component and the second returns the same pointer, so the helper can
    // be called repeatedly without stacking duplicates.
    Probe* added = Extensions::AddMissingComponent<Probe>(object);
    EXPECT_EQ(Extensions::AddMissingComponent<Probe>(object), added) << "not a second one";
    added->count = 9;
    added->label = "set";
    added->unlisted = 4.0f;

    engine::SceneObject* target = engine().CreateObject("Target");
    // The target has no Probe yet; the copy adds one there and returns it, leaving the source on
    // its own object.
    Probe* copy = Extensions::CopyComponent(*added, target);
    EXPECT_EQ(copy->gameObject(), target);
    EXPECT_EQ(copy->count, 9);
    EXPECT_EQ(copy->label, "set");
    // The source holds 4.0, but the copy keeps the default because the member is not listed in
    // Fields().
    EXPECT_EQ(copy->unlisted, 0.0f);

    // No frame runs between this call and the next check, so a removal put off to the end of the
    // frame would fail here.
    Extensions::SafetyDestroy<Probe>(object);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr) << "destroyed at once";
    Extensions::SafetyDestroy<Probe>(object);  // none left: nothing happens
    // The target has a Probe but no Text: asking for a type that is absent must leave the other
    // components alone.
    Extensions::SafetyDestroy<engine::Text>(target);
    EXPECT_NE(target->GetComponent<Probe>(), nullptr);
}

}  // namespace
}  // namespace tumblix::test
