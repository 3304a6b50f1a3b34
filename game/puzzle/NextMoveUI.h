#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/puzzle/NextMoveSearch.h"
#include "game/rules/Board.h"

namespace tumblix {

/// The next-move hint: a click takes the board as it stands, has the exact solver find a
/// shortest solution from it off the main thread, and shows that solution's first move without
/// making it: the source and target tubes glow with an arrow over each (up over the source, down
/// over the target) and the message says how many moves are left ("14 moves to go"); past the
/// budget it says the move is good but not proven best, and where nothing wins from here it points
/// at undo and restart. While the search runs the button shows it is thinking and takes no click. A
/// result for a board that has changed meanwhile is dropped; the shown move goes away once the
/// board changes.
///
/// With a coin item, a shown move costs CoinLedger::kNextMoveCost coins (taken and saved when
/// it is shown; a dropped answer costs nothing); with fewer coins a click offers a rewarded video
/// instead, which pays CoinLedger::kVideoReward. The price badge says which.
class NextMoveUI : public engine::Component {
  public:
    /// Wall-clock seconds the solver may spend on one board.
    static constexpr double kBudgetSeconds = 2.0;
    /// The same on the web page, where the search runs on the main thread within one frame.
    static constexpr double kWebBudgetSeconds = 0.25;

    /// The button, its caption and the message line; set in the scene.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Text> message;
    /// The price badge: the hint's cost, or the video's reward when the coins are too few; set
    /// in the scene.
    engine::Ref<engine::Text> priceText;
    /// The pointers above the source tube (an arrow up) and the target tube (an arrow down),
    /// hidden while no move is shown; set in the scene.
    engine::Ref<engine::SceneObject> fromPointer;
    engine::Ref<engine::SceneObject> toPointer;
    /// Gap between a tube's mouth and its pointer's centre, world units; set in the scene
    /// (default 0).
    float pointerAboveTube = 0.0f;
    /// The search to run; FindNextMove within the budget above unless it is set before the
    /// first click (a test's own search).
    NextMoveWorker::Search search;

    /// The button's handler: starts a search of the board as it stands (ignored while one
    /// runs, before the board is built and once the level is won).
    void NextMoveClicked();
    /// True while a search runs.
    bool IsThinking() const { return worker_ && worker_->Busy(); }
    /// The hint on show, or nothing.
    const std::optional<NextMoveHint>& shownHint() const { return shown_; }
    /// The board of the current attempt in the scene's tube order, or nothing before it is built.
    static std::optional<Board> CurrentBoard();

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void Show(const Board& asked, const NextMoveHint& hint);
    void OfferVideo();
    void RefreshPrice();
    void Clear();
    void SetGlow(bool on);
    void PlacePointers(bool on);
    std::string Localized(const char* key, const std::vector<std::string>& parameters = {}) const;

    std::unique_ptr<NextMoveWorker> worker_;
    std::optional<NextMoveHint> shown_;
    Board shownBoard_;
    std::string idleCaption_;
    std::string shownPrice_;
};

}  // namespace tumblix
