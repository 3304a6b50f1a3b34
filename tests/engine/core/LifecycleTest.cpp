/*
 * Pins down when the engine calls a component's hooks, by comparing a journal of calls with the
 * exact expected list. The table-driven part builds one small tree, optionally clears the journal,
 * runs an action and compares the whole journal, so an extra call fails as surely as a missing
 * one. The HookRules tests then cover what the tree cannot show: fields set before creation,
 * objects made inside hooks, exceptions, and the order of steps within a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

using engine::SceneObject;
using Journal = std::vector<std::string>;

// The tree every case starts from:  A ( B ( D ), C ), one Recorder per object.
struct Tree {
    // Plain pointers to objects that the engine can destroy, so an action must not use an entry
    // again after destroying what it points to.
    std::map<std::string, SceneObject*> objects;
    std::map<std::string, Recorder*> recorders;
    // Uses at(), so a misspelled name throws instead of quietly adding a null object to the map.
    SceneObject* operator[](const std::string& name) { return objects.at(name); }
};

// InScene holds the hooks back until the whole tree stands, while AtRuntime lets them run as each
// component is added.
enum class Build { InScene, AtRuntime };

struct TreeOptions {
    std::vector<std::string> inactive;     // objects switched off while built
    std::vector<std::string> switchedOff;  // recorders placed disabled
    Build build = Build::InScene;
};

// Lets a table row name just what differs from the plain tree; Opts() alone means everything is
// active, switched on and built in a scene.
TreeOptions Opts(std::vector<std::string> inactive = {}, std::vector<std::string> off = {},
                 Build build = Build::InScene) {
    return TreeOptions{std::move(inactive), std::move(off), build};
}

// Builds the tree and returns with the creation hooks already run, for either kind of build. The
// journal must outlive the recorders' use of it, since they keep its address.
Tree MakeTree(engine::Engine& engine, Journal& journal, const TreeOptions& options) {
    Tree tree;
    auto make = [&](const std::string& name, const std::string& parent) {
        SceneObject* o = engine.CreateObject(name, parent.empty() ? nullptr : tree[parent]);
        tree.objects[name] = o;
        // Switched off before the recorder is added, so that the component joins an inactive
        // object and gets no creation hooks.
        for (const auto& n : options.inactive)
            if (n == name) o->SetActive(false);
        Recorder* r = o->AddComponent<Recorder>(&journal);
        // This comes after AddComponent, which works for a scene build because the hooks are still
        // waiting: the recorder gets OnCreate but no OnEnable. In a runtime build OnEnable would
        // already have run.
        for (const auto& n : options.switchedOff)
            if (n == name) r->SetEnabled(false);
        tree.recorders[name] = r;
    };
    // A parent must be made before its children, because make looks it up by name. The order A, B,
    // D, C is also the depth-first order in which the expected journals list the hooks.
    auto all = [&] {
        make("A", "");
        make("B", "A");
        make("D", "B");
        make("C", "A");
    };
    if (options.build == Build::InScene) {
        // The scope ends with this block, and that is when the delayed hooks run, before the tree
        // is returned.
        engine::Engine::BuildScope scope(engine);
        all();
    } else {
        all();
    }
    return tree;
}

struct LifecycleCase {
    // Lets GoogleTest print the case name when a case fails, instead of the bytes of the struct.
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
    LifecycleCase(const char* n, TreeOptions o, std::function<void(EngineHarness&, Tree&)> a,
                  Journal e, bool keep = false)
        : name(n),
          options(std::move(o)),
          act(std::move(a)),
          expected(std::move(e)),
          keepBuild(keep) {}
    // Also becomes the last part of the test's name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    TreeOptions options;
    // Runs after the tree is built; the journal is cleared first unless `keepBuild`.
    std::function<void(EngineHarness&, Tree&)> act;
    Journal expected;
    // True for the cases that examine the build itself; otherwise its entries would have to be
    // repeated at the front of the expected list.
    bool keepBuild;
};

// EngineFixture is already a test fixture, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would bring in a second Test base.
class Lifecycle : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {
  protected:
    Journal journal;
};

TEST_P(Lifecycle, HooksRunInContractOrder) {
    const LifecycleCase& c = GetParam();
    Tree tree = MakeTree(engine(), journal, c.options);
    // The recorders hold the journal's address, so it is emptied in place and they go on writing
    // to it.
    if (!c.keepBuild) journal.clear();
    c.act(harness(), tree);
    EXPECT_EQ(journal, c.expected);
}

const auto kNothing = [](EngineHarness&, Tree&) {};

// In the expected lists, creation and enabling alternate object by object, but within a frame all
// starts come before the first update. Teardown takes two passes: disabling goes from parent to
// child (A, B, D, C), then destruction goes from child to parent (D, B, C, A). An object that
// stayed inactive since it was built was never created, so it gets neither OnDisable nor
// OnDestroy.
INSTANTIATE_TEST_SUITE_P(
    Tree, Lifecycle,
    ::testing::Values(
        LifecycleCase{"BuildRunsCreateThenEnablePerComponentWhenTheBuildEnds",
                      Opts(),
                      kNothing,
                      {"A:OnCreate", "A:OnEnable", "B:OnCreate", "B:OnEnable", "D:OnCreate",
                       "D:OnEnable", "C:OnCreate", "C:OnEnable"},
                      true},
        LifecycleCase{"RuntimeAddRunsCreateAndEnableAtOnce",
                      Opts({}, {}, Build::AtRuntime),
                      kNothing,
                      {"A:OnCreate", "A:OnEnable", "B:OnCreate", "B:OnEnable", "D:OnCreate",
                       "D:OnEnable", "C:OnCreate", "C:OnEnable"},
                      true},
        LifecycleCase{"PlacedSwitchedOffCreatesButDoesNotEnable",
                      Opts({}, {"C"}),
                      kNothing,
                      {"A:OnCreate", "A:OnEnable", "B:OnCreate", "B:OnEnable", "D:OnCreate",
                       "D:OnEnable", "C:OnCreate"},
                      true},
        LifecycleCase{"InactiveChildGetsNothingWhileBuilt",
                      Opts({"B"}),
                      kNothing,
                      {"A:OnCreate", "A:OnEnable", "C:OnCreate", "C:OnEnable"},
                      true},
        LifecycleCase{"FirstFrameStartsThenUpdatesInAddOrder",
                      Opts(),
                      [](EngineHarness& h, Tree&) { h.Tick(); },
                      {"A:OnStart", "B:OnStart", "D:OnStart", "C:OnStart", "A:OnUpdate",
                       "B:OnUpdate", "D:OnUpdate", "C:OnUpdate"}},
        LifecycleCase{
            "StartRunsOnceUpdateEveryFrame",
            Opts({"B"}),
            [](EngineHarness& h, Tree&) { h.AdvanceFrames(2); },
            {"A:OnStart", "C:OnStart", "A:OnUpdate", "C:OnUpdate", "A:OnUpdate", "C:OnUpdate"}},
        LifecycleCase{
            "SwitchedOffStartsOnlyAfterSwitchOn",
            Opts({"B"}, {"C"}),
            [](EngineHarness& h, Tree& t) {
                // C was created with the tree but not enabled, so this frame passes it by.
                // Switching it on runs OnEnable at once, while OnStart waits for the next frame
                // and comes before that frame's updates.
                h.Tick();
                t.recorders["C"]->SetEnabled(true);
                h.Tick();
            },
            {"A:OnStart", "A:OnUpdate", "C:OnEnable", "C:OnStart", "A:OnUpdate", "C:OnUpdate"}},
        LifecycleCase{"SwitchingOffStopsUpdatesNotCreation",
                      Opts({"B"}),
                      [](EngineHarness& h, Tree& t) {
                          h.Tick();
                          t.recorders["A"]->SetEnabled(false);
                          h.Tick();
                          // Switching back on gives OnEnable and then updates, with no second
                          // OnStart, because A has already started.
                          t.recorders["A"]->SetEnabled(true);
                          h.Tick();
                      },
                      {"A:OnStart", "C:OnStart", "A:OnUpdate", "C:OnUpdate", "A:OnDisable",
                       "C:OnUpdate", "A:OnEnable", "A:OnUpdate", "C:OnUpdate"}},
        LifecycleCase{"DeactivatingDisablesTheSubtreeTopDown",
                      Opts(),
                      [](EngineHarness&, Tree& t) { t["B"]->SetActive(false); },
                      {"B:OnDisable", "D:OnDisable"}},
        LifecycleCase{"ReactivatingEnablesWithoutCreatingAgain",
                      Opts(),
                      [](EngineHarness&, Tree& t) {
                          // B and D were both created during the build, so this round trip yields
                          // just disable and enable calls, parent first.
                          t["B"]->SetActive(false);
                          t["B"]->SetActive(true);
                      },
                      {"B:OnDisable", "D:OnDisable", "B:OnEnable", "D:OnEnable"}},
        LifecycleCase{"FirstActivationCreatesAndStartsNextFrame",
                      Opts({"B"}),
                      [](EngineHarness& h, Tree& t) {
                          h.Tick();
                          // B and D missed the build, so both creation and enabling happen here,
                          // inside SetActive. In the next frame they update between A and C, by
                          // their place in the tree and not by when they woke up.
                          t["B"]->SetActive(true);
                          h.Tick();
                      },
                      {"A:OnStart", "C:OnStart", "A:OnUpdate", "C:OnUpdate", "B:OnCreate",
                       "B:OnEnable", "D:OnCreate", "D:OnEnable", "B:OnStart", "D:OnStart",
                       "A:OnUpdate", "B:OnUpdate", "D:OnUpdate", "C:OnUpdate"}},
        LifecycleCase{"InactiveChildStaysOffWhenParentReactivates",
                      Opts({"D"}),
                      [](EngineHarness&, Tree& t) {
                          // D is inactive by its own setting, which its parent's changes leave
                          // alone, so it appears nowhere in the expected list.
                          t["B"]->SetActive(false);
                          t["B"]->SetActive(true);
                      },
                      {"B:OnDisable", "B:OnEnable"}},
        LifecycleCase{"PlatformEventsReachActiveEnabledComponentsInSceneOrder",
                      Opts({"D"}, {"C"}),
                      [](EngineHarness& h, Tree&) {
                          // Posted events wait for the next frame and are delivered in the order
                          // posted, each reaching A and B before the following one. They come
                          // before OnStart, so a component can be told of a pause before it has
                          // started.
                          h.engine().PostPause(true);
                          h.engine().PostPause(false);
                          h.engine().PostFocus(false);
                          h.engine().PostQuit();
                          h.Tick();
                      },
                      {"A:OnPause(true)", "B:OnPause(true)", "A:OnPause(false)", "B:OnPause(false)",
                       "A:OnFocus(false)", "B:OnFocus(false)", "A:OnQuit", "B:OnQuit", "A:OnStart",
                       "B:OnStart", "A:OnUpdate", "B:OnUpdate"}},
        LifecycleCase{"DestroyImmediateDisablesTopDownThenDestroysChildrenFirst",
                      Opts(),
                      [](EngineHarness& h, Tree& t) { h.engine().DestroyImmediate(t["A"]); },
                      {"A:OnDisable", "B:OnDisable", "D:OnDisable", "C:OnDisable", "D:OnDestroy",
                       "B:OnDestroy", "C:OnDestroy", "A:OnDestroy"}},
        LifecycleCase{"DestroyWaitsForTheEndOfTheFrame",
                      Opts({"D"}),
                      [](EngineHarness& h, Tree& t) {
                          // Destroy marks B and returns. B still starts and updates in the first
                          // frame, is disabled and destroyed at its end, and is absent from the
                          // second.
                          h.engine().Destroy(t["B"]);
                          h.Tick();
                          h.Tick();
                      },
                      {"A:OnStart", "B:OnStart", "C:OnStart", "A:OnUpdate", "B:OnUpdate",
                       "C:OnUpdate", "B:OnDisable", "B:OnDestroy", "A:OnUpdate", "C:OnUpdate"}},
        LifecycleCase{"NeverCreatedComponentsGetNoDestroy",
                      Opts({"B"}),
                      [](EngineHarness& h, Tree& t) { h.engine().DestroyImmediate(t["B"]); },
                      {}},
        LifecycleCase{"ShutdownDestroysEveryRoot",
                      Opts({"C"}),
                      [](EngineHarness& h, Tree&) { h.engine().Shutdown(); },
                      {"A:OnDisable", "B:OnDisable", "D:OnDisable", "D:OnDestroy", "B:OnDestroy",
                       "A:OnDestroy"}},
        LifecycleCase{"DestroyingOneComponentLeavesItsObject",
                      Opts(),
                      [](EngineHarness& h, Tree& t) {
                          // The overload for a component removes it at once, so the recorder
                          // pointer is dead from here on. The object B stays, and its one
                          // remaining child is D.
                          h.engine().DestroyImmediate(t.recorders["B"]);
                          EXPECT_EQ(t["B"]->componentCount(), 0u);
                          EXPECT_EQ(t["B"]->childCount(), 1u);
                      },
                      {"B:OnDisable", "B:OnDestroy"}},
        LifecycleCase{"ReparentingUnderAnInactiveObjectDisables",
                      Opts({"B"}),
                      [](EngineHarness&, Tree& t) { t["C"]->SetParent(t["B"]); },
                      {"C:OnDisable"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

class HookRules : public EngineFixture {
  protected:
    Journal journal;
};

// A builder sets fields before the creation handler sees them, like placed data.
class ReadsLabel : public engine::Component {
  public:
    std::string label;
    std::string seenInCreate;

  protected:
    // Keeps a copy of the label as it was at creation, so later changes to the field do not hide
    // what the hook saw.
    void OnCreate() override { seenInCreate = label; }
};

TEST_F(HookRules, BuildScopeLetsFieldsBeSetBeforeCreation) {
    ReadsLabel* built = nullptr;
    {
        // While the scope is open AddComponent returns before OnCreate has run, which leaves time
        // to fill in the label; the hook runs at the closing brace.
        engine::Engine::BuildScope scope(engine());
        built = engine().CreateObject("X")->AddComponent<ReadsLabel>();
        built->label = "set by the builder";
    }
    EXPECT_EQ(built->seenInCreate, "set by the builder");

    // With no scope open, OnCreate runs inside AddComponent, so the label is still empty when the
    // hook copies it.
    auto* runtime = engine().CreateObject("Y")->AddComponent<ReadsLabel>();
    runtime->label = "too late";
    EXPECT_EQ(runtime->seenInCreate, "");
}

class SeesItsObject : public engine::Component {
  public:
    // The engine has to link the component to its object before the constructor runs; if it did so
    // afterwards, this would record none.
    SeesItsObject() : nameAtConstruction(gameObject() ? gameObject()->name() : "none") {}
    std::string nameAtConstruction;
};

TEST_F(HookRules, ComponentKnowsItsObjectInItsConstructor) {
    auto* c = engine().CreateObject("Holder")->AddComponent<SeesItsObject>();
    EXPECT_EQ(c->nameAtConstruction, "Holder");
}

// Components that act on the world from inside their hooks.
class Spawner : public engine::Component {
  public:
    explicit Spawner(Journal* journal) : journal_(journal) {}

  protected:
    // No build scope is open here, so the child's OnCreate and OnEnable run before this hook
    // returns.
    void OnStart() override {
        // Made during the start step: it starts in the same step and updates this frame.
        engine::CreateObject("Child", gameObject())->AddComponent<Recorder>(journal_);
    }

  private:
    Journal* journal_;
};

TEST_F(HookRules, ComponentMadeDuringStartStartsAndUpdatesThatFrame) {
    // Spawner itself writes nothing to the journal, so the expected entries all come from the
    // child.
    engine().CreateObject("Root")->AddComponent<Spawner>(&journal);
    Tick();
    EXPECT_EQ(journal,
              (Journal{"Child:OnCreate", "Child:OnEnable", "Child:OnStart", "Child:OnUpdate"}));
}

class Thrower : public engine::Component {
  protected:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(HookRules, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    // Bad is made first, so it throws before Good has its turn in the same frame; Good's two
    // updates show that the rest of the frame still ran.
    engine().CreateObject("Bad")->AddComponent<Thrower>();
    engine().CreateObject("Good")->AddComponent<Recorder>(&journal);
    AdvanceFrames(2);
    // Two frames give two equal lines: a component that throws is not switched off and is called
    // again in the next frame.
    EXPECT_EQ(log().Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Thrower :: OnUpdate :: Exception --> boom",
                                        "Thrower :: OnUpdate :: Exception --> boom"}));
    EXPECT_EQ(log().Lines().front().context, "Bad");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good:OnUpdate"), 2);
}

class StartProbe : public engine::Component {
  public:
    explicit StartProbe(Journal* journal) : journal_(journal) {}

  protected:
    void OnStart() override { journal_->push_back("start"); }

  private:
    Journal* journal_;
};

// The nine steps of a frame, observed from the outside.
class FrameProbe : public engine::Component {
  public:
    explicit FrameProbe(Journal* journal) : journal_(journal) {}

  protected:
    void OnStart() override { StartRoutine(Steps()); }
    void OnUpdate() override { journal_->push_back("update"); }
    void OnPause(bool) override { journal_->push_back("pause"); }
    void OnDestroy() override { journal_->push_back("destroy"); }

  private:
    // Started from OnStart, so the first wait ends one frame after the probe starts, following
    // that frame's updates. The second wait ends in that same frame, once rendering is done.
    engine::Routine Steps() {
        co_await engine::NextFrame();
        journal_->push_back("routine");
        co_await engine::EndOfFrame();
        journal_->push_back("end of frame");
    }
    Journal* journal_;
};

TEST_F(HookRules, FrameRunsItsStepsInOrder) {
    engine::Scenes::Register("Next", [&] { journal.push_back("scene built"); });
    engine::Scenes::AddLoadedListener(
        [&](const std::string& n) { journal.push_back("loaded " + n); });
    // The hooks are added in the reverse of the order they must run in, so the result can come
    // from the phases alone and not from the order of adding.
    engine().AddPhaseHook(engine::FramePhase::Render, [&] { journal.push_back("render"); });
    engine().AddPhaseHook(engine::FramePhase::Tweens, [&] { journal.push_back("tweens"); });
    engine().AddPhaseHook(engine::FramePhase::Input, [&] { journal.push_back("input"); });
    auto* probe = engine().CreateObject("Probe")->AddComponent<FrameProbe>(&journal);
    Tick();  // starts the probe; its routine waits for the next frame
    // The first frame has already logged an update and the three phase hooks, which are not part
    // of the frame under test.
    journal.clear();

    engine().PostPause(true);
    engine().mainThread().Post([&] { journal.push_back("queue"); });
    engine().CreateObject("Late")->AddComponent<StartProbe>(&journal);
    // The probe is doomed from here but lives through the coming frame, which is why its update
    // and both routine entries still appear before destroy.
    engine().Destroy(probe->gameObject());
    // Loading is a request as well: the scene is built after the frame's destructions, and
    // listeners hear of it once the builder has run.
    engine::Scenes::Load("Next");
    Tick();
    EXPECT_EQ(journal,
              (Journal{"pause", "queue", "input", "start", "update", "routine", "tweens", "render",
                       "end of frame", "destroy", "scene built", "loaded Next"}));
}

}  // namespace
}  // namespace tumblix::test
