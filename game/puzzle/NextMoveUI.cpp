/*
 * Turns a click on the hint button into a priced, displayed move. The click copies the scene's
 * tubes into a board and gives it to the worker, whose answer comes back on the main thread to
 * Show. Show checks that the board is still the one asked about, takes the coins, and only then
 * lights the tubes and places the arrows. The hint on show and its board are kept together, and
 * the per-frame update compares that board with the live one to decide when to take the hint down.
 */
#include "game/puzzle/NextMoveUI.h"

#include <string_view>
#include <utility>

#include "engine/automation/Trace.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdmobManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/GameManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/rewards/CoinLedger.h"

namespace tumblix {

namespace {

constexpr const char* kThinkingKey = "ui.nextmove.thinking";
constexpr const char* kMovesLeftKey = "ui.nextmove.movesLeft";
constexpr const char* kGoodMoveKey = "ui.nextmove.goodMove";
constexpr const char* kNoSolutionKey = "ui.nextmove.noSolution";
constexpr const char* kWonKey = "ui.nextmove.won";
constexpr const char* kNotFoundKey = "ui.nextmove.notFound";
constexpr const char* kNoVideoKey = "ui.hint.noVideo";

// Null when there is no active game manager or it holds no controller, so callers test the result
// before touching tubes.
GameController* Controller() {
    if (!GameManager::IsManagerActive()) return nullptr;
    return GameManager::Instance()->gameController.get();
}

}  // namespace

std::optional<Board> NextMoveUI::CurrentBoard() {
    GameController* controller = Controller();
    if (!controller || controller->tubeList.empty()) return std::nullopt;
    Board board;
    // Board index i is tubeList[i]. Show, SetGlow and PlacePointers rely on this when they use a
    // hint's move indexes on tubeList directly.
    for (const TubeController* tube : controller->tubeList)
        board.tubes.push_back(tube->BallKinds());
    return board;
}

void NextMoveUI::OnStart() {
    if (!search) {
#if defined(__EMSCRIPTEN__)
        constexpr double budget = kWebBudgetSeconds;
#else
        constexpr double budget = kBudgetSeconds;
#endif
        // The budget is a compile-time constant, so the lambda needs no capture. No node budget is
        // passed, so only the clock cuts the search.
        search = [](const Board& board) { return FindNextMove(board, budget); };
    }
    if (caption) idleCaption_ = caption->text();
}

// The glow goes off while shown_ still names the tubes. Dropping the worker then keeps a late
// result from being delivered.
void NextMoveUI::OnDestroy() {
    SetGlow(false);
    PlacePointers(false);
    worker_.reset();
}

void NextMoveUI::NextMoveClicked() {
    GameController* controller = Controller();
    // The busy test also protects idleCaption_: a second pass during a search would store the
    // "thinking" text as the idle one.
    if (IsThinking() || !controller || controller->IsLevelWon()) return;
    std::optional<Board> board = CurrentBoard();
    if (!board) return;
    const int coins = CoinLedger::Balance();
    // A negative balance skips the price check here, the payment in Show and the badge text in
    // RefreshPrice, so the hint is then free.
    if (coins >= 0 && coins < CoinLedger::kNextMoveCost) {
        OfferVideo();
        return;
    }
    Clear();
    // Created on the first click with a copy of search, so assigning search later has no effect on
    // this worker.
    if (!worker_) worker_ = std::make_unique<NextMoveWorker>(search);
    engine::Ref<NextMoveUI> self(this);
    if (!worker_->Start(*engine(), std::move(*board),
                        [self](const Board& asked, const NextMoveHint& hint) {
                            if (NextMoveUI* ui = self.get()) ui->Show(asked, hint);
                        }))
        return;
    if (caption) {
        // Read again on each click, and before the text is replaced, so that Show puts back what
        // stood there last.
        idleCaption_ = caption->text();
        caption->SetText(Localized(kThinkingKey));
    }
    if (button) button->SetInteractable(false);
    engine::Trace::Append("nextmove", {{"state", "thinking"}});
}

void NextMoveUI::OnUpdate() {
    RefreshPrice();
    // A move, an undo or a restart makes the shown move stale.
    if (!shown_) return;
    // Runs only while a hint is shown. Messages without a move, such as "no solution", are stored
    // in shown_ too, so they also vanish once the board changes.
    std::optional<Board> board = CurrentBoard();
    if (!board || *board != shownBoard_) Clear();
}

void NextMoveUI::Show(const Board& asked, const NextMoveHint& hint) {
    // Caption and button are restored before any early return; otherwise a dropped or unpaid
    // answer would leave the button dead.
    if (caption) caption->SetText(idleCaption_);
    if (button) button->SetInteractable(true);
    GameController* controller = Controller();
    std::optional<Board> board = CurrentBoard();
    // The board changed while the solver ran: its answer is for another position.
    if (!controller || !board || *board != asked || controller->IsLevelWon()) {
        engine::Trace::Append("nextmove", {{"state", "dropped"}});
        return;
    }
    const bool hasMove =
        hint.kind == NextMoveHint::Kind::Proven || hint.kind == NextMoveHint::Kind::GoodMove;
    // The move is paid for when it is shown; coins spent meanwhile leave it unshown.
    if (hasMove && CoinLedger::Balance() >= 0 &&
        !CoinLedger::Spend(CoinLedger::kNextMoveCost, "next_move")) {
        engine::Trace::Append("nextmove", {{"state", "unpaid"}});
        return;
    }
    // Must be set before SetGlow and PlacePointers, which take the tubes from shown_ and would do
    // nothing without it.
    shown_ = hint;
    shownBoard_ = asked;
    nlohmann::ordered_json fields{{"state", KindName(hint.kind)}};
    std::string text;
    if (hasMove) {
        // The indexes fit because the live board was just found equal to the one searched. The
        // trace gets the tubes' own ids instead of these indexes.
        const TubeController* from = controller->tubeList[static_cast<std::size_t>(hint.move.from)];
        const TubeController* to = controller->tubeList[static_cast<std::size_t>(hint.move.to)];
        const std::string count = std::to_string(hint.movesLeft);
        // The arrows on the board show the move; the text says how far the win is.
        text = Localized(hint.kind == NextMoveHint::Kind::Proven ? kMovesLeftKey : kGoodMoveKey,
                         {"moves", count});
        fields["from"] = from->tubeId;
        fields["to"] = to->tubeId;
        fields["movesLeft"] = hint.movesLeft;
        SetGlow(true);
        PlacePointers(true);
    } else {
        // The last arm also covers a board the solver refused, since FindNextMove then returns its
        // default kind, NoSolution.
        text = Localized(hint.kind == NextMoveHint::Kind::Won        ? kWonKey
                         : hint.kind == NextMoveHint::Kind::NotFound ? kNotFoundKey
                                                                     : kNoSolutionKey);
    }
    if (message) message->SetText(text);
    engine::Trace::Append("nextmove", fields);
}

// Ends the click without a search. Earned coins only raise the balance, so the player must click
// again to get the hint.
void NextMoveUI::OfferVideo() {
    if (!AdmobManager::IsManagerActive() || !AdmobManager::Instance()->IsRewardedVideoAvailable()) {
        if (message) message->SetText(Localized(kNoVideoKey));
        return;
    }
    engine::Trace::Append("nextmove", {{"state", "video"}});
    // The ad manager keeps the callback beyond this scene: the reward needs no component.
    AdmobManager::Instance()->ShowRewardedVideoAd([](bool earned) {
        if (earned) CoinLedger::Earn(CoinLedger::kVideoReward, "next_move_video", true);
    });
}

// Called every frame, so text and visibility are written only when the string differs from the
// last one. Too few coins give a play triangle, a plus and the video's reward; enough coins give
// the cost; a negative balance gives an empty string.
void NextMoveUI::RefreshPrice() {
    if (!priceText) return;
    const int coins = CoinLedger::Balance();
    std::string price;
    if (coins >= 0) {
        price = coins < CoinLedger::kNextMoveCost
                    ? "\u25B6+" + std::to_string(CoinLedger::kVideoReward)
                    : std::to_string(CoinLedger::kNextMoveCost);
    }
    if (price == shownPrice_) return;
    shownPrice_ = price;
    priceText->SetText(price);
    priceText->gameObject()->SetActive(!price.empty());
}

void NextMoveUI::Clear() {
    // Has to precede the reset: SetGlow finds the lit tubes through shown_, and after the reset
    // they would stay lit.
    SetGlow(false);
    PlacePointers(false);
    shown_.reset();
    if (message) message->SetText("");
}

void NextMoveUI::SetGlow(bool on) {
    GameController* controller = Controller();
    if (!shown_ || !controller) return;
    // Other kinds carry no valid move, so their indexes must not be used.
    if (shown_->kind != NextMoveHint::Kind::Proven && shown_->kind != NextMoveHint::Kind::GoodMove)
        return;
    for (int index : {shown_->move.from, shown_->move.to}) {
        if (index >= 0 && static_cast<std::size_t>(index) < controller->tubeList.size())
            controller->tubeList[static_cast<std::size_t>(index)]->EnableGlowEffect(on);
    }
}

// Places both arrows or hides both. Pass true only for a hint with a move, because the kind is not
// checked here.
void NextMoveUI::PlacePointers(bool on) {
    GameController* controller = Controller();
    const bool show = on && shown_ && controller;
    // An index of -1 means hide. It also fails the range test first, so a null controller is never
    // dereferenced below.
    const std::pair<engine::Ref<engine::SceneObject>*, int> pointers[] = {
        {&fromPointer, show ? shown_->move.from : -1}, {&toPointer, show ? shown_->move.to : -1}};
    for (const auto& [pointer, index] : pointers) {
        engine::SceneObject* object = pointer->get();
        if (!object) continue;
        const bool placed =
            index >= 0 && static_cast<std::size_t>(index) < controller->tubeList.size();
        if (placed) {
            // Centred over the tube, just above its mouth.
            const TubeController* tube = controller->tubeList[static_cast<std::size_t>(index)];
            const engine::Rect rect = engine::RectTransform(tube->gameObject()).WorldRect();
            // Half the arrow's own height is added to the gap. With a tube at x 10, width 4, top
            // edge 20, an arrow 2 high and a gap of 0, the arrow is put at (12, 21).
            const float half = engine::RectTransform(object).WorldRect().height * 0.5f;
            object->SetPosition({rect.x + rect.width * 0.5f, rect.yMax() + pointerAboveTube + half,
                                 object->position().z});
        }
        object->SetActive(placed);
    }
}

std::string NextMoveUI::Localized(const char* key,
                                  const std::vector<std::string>& parameters) const {
    // Without a localization manager the key itself becomes the visible text.
    if (!LocalizationManager::IsManagerActive()) return key;
    return LocalizationManager::Instance()->GetLocalizedString(key, parameters);
}

}  // namespace tumblix
