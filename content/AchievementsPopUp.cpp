/*
 * Builds the achievements pop-up as a tree of UI objects and fills it with one row per task the
 * achievement manager holds. Build makes the fixed frame once for the template and hands the list
 * object to the component; Refresh then fills that list, from OnStart or when called again. Open
 * gives back an instance already on screen before making another. The close button and the Escape
 * key both end in Close, and the keyboard listener lives from OnEnable to OnDisable.
 */
#include "content/AchievementsPopUp.h"

#include <algorithm>
#include <string>

#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/ScreenLayout.h"
#include "content/SocialTexts.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/PopUpManager.h"
#include "game/rewards/AchievementManager.h"

namespace tumblix {

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCardSize{920.0f, 1300.0f};
constexpr Vec2 kRowSize{820.0f, 200.0f};
// Row height plus a gap of 20, so it has to grow with kRowSize.y or the rows touch.
constexpr float kRowPitch = 220.0f;
constexpr float kBarWidth = 760.0f;
constexpr const char* kTrophy = "\U0001F3C6";

// Looks the root up by name, then asks for the component, so another object that merely shares the
// name does not count as an open pop-up.
SceneObject* FindOpen(engine::Engine& engine) {
    SceneObject* found = engine.Find("AchievementsPopUp");
    return found != nullptr && found->GetComponent<AchievementsPopUp>() ? found : nullptr;
}

}  // namespace

void AchievementsPopUp::Build(SceneObject& root) {
    engine::Engine& engine = *engine::Engine::Current();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    SceneObject* backdrop = UiParts::Stretched(engine, "Backdrop", &root);
    // Dims and takes every press.
    backdrop->AddComponent<engine::Image>()->SetColor(Palette::kBackdrop);

    SceneObject* card = UiParts::Placed(engine, "Card", &root, {0.5f, 0.5f}, kCardSize, {0, 0});
    UiParts::AddRoundedShape(card, "AchievementsCard", kCardSize, Palette::kCard, 56.0f);
    LocalizedLabels::Localize(
        UiParts::AddLabel(
            UiParts::Placed(engine, "Title", card, {0.5f, 1.0f}, {800.0f, 130.0f}, {0.0f, -100.0f}),
            SocialTexts::Get("ui.achievements.title"), 72, Palette::kWarmText, true),
        "ui.achievements.title");
    // Centred 620 below the card's top and 880 high, the list covers 180 to 1060: just under the
    // title, which ends at 165, and above the close button. Four rows take 860 of it.
    SceneObject* list = UiParts::Placed(engine, "List", card, {0.5f, 1.0f},
                                        {kRowSize.x, kCardSize.y - 420.0f}, {0.0f, -620.0f});

    auto* popUp = root.AddComponent<AchievementsPopUp>();
    // Refresh returns at once while this is null, so it must be set before the component starts.
    popUp->list = list;
    // The listener holds a Ref instead of the bare pointer, so a press after the component is gone
    // does nothing.
    engine::Button* close =
        UiParts::AddButton(engine, "CloseButton", card, {0.5f, 0.0f},
                           {420.0f, ScreenLayout::Current().Control(130.0f)}, {0.0f, 120.0f},
                           SocialTexts::Get("ui.settings.close"), "", Palette::kCloseButton,
                           [ref = engine::Ref<AchievementsPopUp>(popUp)] {
                               if (ref) ref->Close();
                           });
    LocalizedLabels::LocalizeChild(close->gameObject(), "Caption", "ui.settings.close");
}

// An instance already open is returned as it stands, its rows not rebuilt; call Refresh on it for
// newer counts.
SceneObject* AchievementsPopUp::Open(engine::Engine& engine) {
    if (SceneObject* open = FindOpen(engine)) return open;
    return engine::Templates::Instantiate(kPath);
}

void AchievementsPopUp::Refresh() {
    if (list == nullptr) return;
    engine::Engine& owner = *engine();
    for (SceneObject* row : list->children()) owner.DestroyImmediate(row);
    AchievementManager* manager =
        AchievementManager::IsManagerActive() ? AchievementManager::Instance() : nullptr;
    // Counts the rows placed, not the tasks seen: a skipped task leaves no hole in the list.
    int index = 0;
    if (manager != nullptr) {
        for (const ActiveTask& task : manager->activeTasks()) {
            if (task.taskInfo == nullptr) continue;  // its definition is gone
            // The row's centre, measured down from the list's top edge: -100 for the first row,
            // -320 for the second.
            const float y = -kRowSize.y * 0.5f - static_cast<float>(index) * kRowPitch;
            SceneObject* row = UiParts::Placed(owner, "Achievement_" + std::to_string(task.taskId),
                                               list, {0.5f, 1.0f}, kRowSize, {0.0f, y});
            UiParts::AddRoundedShape(row, "AchievementRow", kRowSize, Palette::kRow, 36.0f)
                ->SetRaycastTarget(false);
            const std::string name =
                std::string(task.isCompleted ? kTrophy : "") + (task.isCompleted ? " " : "") +
                SocialTexts::Get(SocialTexts::AchievementKey(task.taskInfo->taskKey));
            // Left of the count, shrunk to fit: some languages write a name without spaces.
            UiParts::AddLabel(UiParts::Placed(owner, "Name", row, {0.0f, 1.0f}, {530.0f, 90.0f},
                                              {295.0f, -60.0f}),
                              name, 44, engine::Color::White(), true,
                              engine::TextAnchor::MiddleLeft)
                ->SetShrinkToFit(true);
            const int target = std::max(task.taskInfo->target, 0);
            // In effect only a floor at 0: the upper bound is never below the value, so 12 of 10
            // shows as "12 / 10", while -3 shows as 0. Taking the larger of the two also keeps the
            // bound from going negative, which clamp does not allow.
            const int shown = std::clamp(task.currentValue, 0, std::max(target, task.currentValue));
            const std::string count = task.isCompleted
                                          ? SocialTexts::Get("ui.achievements.done")
                                          : std::to_string(shown) + " / " + std::to_string(target);
            // Spans 570 to 790 of the 820-wide row; the name ends at 560, so widening either makes
            // them overlap.
            UiParts::AddLabel(UiParts::Placed(owner, "Count", row, {1.0f, 1.0f}, {220.0f, 90.0f},
                                              {-140.0f, -60.0f}),
                              count, 44, task.isCompleted ? Palette::kDone : Palette::kWarmText,
                              true, engine::TextAnchor::MiddleRight);
            SceneObject* bar =
                UiParts::Placed(owner, "Bar", row, {0.5f, 0.0f}, {kBarWidth, 36.0f}, {0.0f, 50.0f});
            UiParts::AddRoundedShape(bar, "AchievementBarBack", {kBarWidth, 36.0f},
                                     Palette::kBarBack, 18.0f)
                ->SetRaycastTarget(false);
            // A target of 0 or less gives a full bar and avoids the division. The fraction follows
            // the value even for a completed task; only the colour tells that it is done.
            const float fraction =
                target > 0 ? std::clamp(static_cast<float>(task.currentValue) / target, 0.0f, 1.0f)
                           : 1.0f;
            if (fraction > 0.0f) {
                // Never narrower than the bar is high, which leaves room for both 18 corners: 3 of
                // 10 gives 228, but 1 of 100 would give 7.6 and becomes 36. Zero progress draws no
                // fill at all.
                const float width = std::max(36.0f, kBarWidth * fraction);
                // Placed by its centre, so half the width as offset keeps the left end on the
                // bar's left edge.
                SceneObject* fill = UiParts::Placed(owner, "Fill", bar, {0.0f, 0.5f},
                                                    {width, 36.0f}, {width * 0.5f, 0.0f});
                UiParts::AddRoundedShape(
                    fill, "AchievementBarFill" + std::to_string(task.taskId), {width, 36.0f},
                    task.isCompleted ? Palette::kDone : Palette::kBarFill, 18.0f)
                    ->SetRaycastTarget(false);
            }
            ++index;
        }
    }
    // Covers an inactive manager, an empty task list and tasks that were all skipped.
    if (index == 0) {
        UiParts::AddLabel(
            UiParts::Placed(owner, "Empty", list, {0.5f, 1.0f}, {800.0f, 120.0f}, {0.0f, -80.0f}),
            SocialTexts::Get("ui.achievements.empty"), 48, engine::Color::White());
    }
}

void AchievementsPopUp::OnEnable() {
    engine::Keyboard& keys = engine::Keyboard::Of(*engine());
    keyListener_ = keys.Add([self = engine::Ref<AchievementsPopUp>(this)](const std::string& key) {
        if (self && key == "Escape") self->Close();
    });
    // Needs the id that Add just returned, so the listener is registered first.
    keys.Capture(keyListener_);
}

void AchievementsPopUp::OnDisable() {
    if (keyListener_ != 0) engine::Keyboard::Of(*engine()).Remove(keyListener_);
    // Zero stands for no listener, so a second OnDisable removes nothing.
    keyListener_ = 0;
}

void AchievementsPopUp::Close() {
    // The close clip of every pop-up.
    if (PopUpManager::IsManagerActive()) PopUpManager::Instance()->PlayCloseSound();
    // Destroy and not the DestroyImmediate used for the rows, since this call comes from a
    // listener of the very object being removed.
    if (engine::Engine* owner = engine()) owner->Destroy(gameObject());
}

}  // namespace tumblix
