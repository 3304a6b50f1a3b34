/*
 * Moves a tutorial overlay forward by polling the controller's move count, so the controller needs
 * no knowledge of the overlay. OnStart launches StepRoutine, which looks once a frame and goes one
 * step further for each rise it notices. A rise during the last step leads to CloseTutorial, which
 * destroys the very object the routine belongs to.
 */
#include "game/puzzle/TutorialUI.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/LogManager.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/presentation/Utilities.h"
#include "game/puzzle/GameController.h"
#include "game/util/VelmoraUtilities.h"

namespace tumblix {

namespace {

std::string TypeName(TutorialType type) {
    switch (type) {
        case TutorialType::Starter:
            return "Starter";
    }
    // A type without a case of its own is logged by its number.
    return std::to_string(static_cast<int>(type));
}

}  // namespace

GameController* TutorialUI::GetGameController() {
    if (!gameController_) gameController_ = engine::FindObjectOfType<GameController>();
    return gameController_.get();
}

void TutorialUI::OnStart() {
    LogManager::LogCustom("TutorialStarted_" + TypeName(tutorialType));
    StartRoutine(StepRoutine());
}

engine::Routine TutorialUI::StepRoutine() {
    // Moves made before the overlay opened must not count as progress.
    if (GameController* controller = GetGameController()) movesSeen_ = controller->moveCount;
    while (true) {
        GameController* controller = GetGameController();
        // Follows an undo down. With 3 seen, an undo gives 2 and the next move 3 again; without
        // this line that move would go unnoticed.
        if (controller != nullptr && controller->moveCount < movesSeen_)
            movesSeen_ = controller->moveCount;
        if (controller == nullptr || controller->moveCount <= movesSeen_) {
            co_await engine::EndOfFrame();
            continue;
        }
        // Takes the current count instead of adding one, so several moves made between two looks
        // advance the tutorial by a single step.
        movesSeen_ = controller->moveCount;
        if (step_ == kLastStep) {
            CloseTutorial();
            co_return;
        }
        ++step_;
        for (auto& object : stepList)
            if (object) object->SetActive(false);
        if (step_ < static_cast<int>(stepList.size()) && stepList[step_])
            stepList[step_]->SetActive(true);
        // A move made during this wait is not lost, since the count is compared again afterwards.
        co_await engine::WaitForSeconds(kStepDelay);
        co_await engine::EndOfFrame();
    }
}

void TutorialUI::CloseTutorial() {
    LogManager::LogCustom("TutorialFinished_" + TypeName(tutorialType));
    if (DataManager::IsManagerActive()) {
        if (auto common = DataManager::Instance()->GetData<CommonData>())
            common->CompleteTutorial(tutorialType);
    }
    // Comes last because this component goes with its object; no member may be used after it.
    if (engine::Engine* owner = engine()) owner->DestroyImmediate(gameObject());
}

// Declared with the other scene helpers; defined beside the overlay's controller, whose type it
// sets, so that the helpers need not include the attempt's folder.
engine::SceneObject* Utilities::CreateTutorial(TutorialType tutorialType) {
    const std::optional<std::string> path = GetTutorialPath(tutorialType);
    if (!path) return nullptr;
    engine::SceneObject* overlay = VelmoraUtilities::CreateUIPrefab(*path, nullptr);
    engine::RectTransform(overlay).SetSizeDelta({0.0f, 0.0f});
    if (auto* tutorial = overlay->GetComponent<TutorialUI>()) tutorial->tutorialType = tutorialType;
    return overlay;
}

}  // namespace tumblix
