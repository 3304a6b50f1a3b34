#include "game/puzzle/GameController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdmobManager.h"
#include "game/analytics/GameAnalyticsLogHelper.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioManager.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/daily/DailyPuzzleManager.h"
#include "game/levels/LevelSolver.h"
#include "game/presentation/MotionSettings.h"
#include "game/presentation/PopUpManager.h"
#include "game/presentation/Utilities.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/puzzle/LevelMapPopUp.h"
#include "game/puzzle/ResumeRecord.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeGenerator.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/puzzle/TutorialUI.h"
#include "game/puzzle/UndoUI.h"
#include "game/rewards/AchievementInputs.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/CoinLedger.h"
#include "game/rules/Board.h"
#include "game/rules/DropZones.h"
#include "game/util/Constants.h"
#include "game/util/PrefabConstants.h"
#include "game/util/SaturatingCounter.h"

namespace tumblix {

namespace {

/// Plays an effect through the audio manager when it is running.
void PlayEffect(const char* clip) {
    if (AudioManager::IsManagerActive()) AudioManager::Instance()->PlayAudioEffect(clip);
}

}  // namespace

// isTutorialActive has to be settled here, before OnStart() launches StartGame(): InitializeGame()
// reads it to decide on the entrance animation and TakeResumeBoard() to decide on the stored
// board.
void GameController::OnCreate() {
    GameManager* gameManager = GameManager::Instance();
    gameManager->gameController = this;

    const LevelInfo* selected = gameManager->selectedLevel;
    const std::shared_ptr<CommonData> common = DataManager::Instance()->GetData<CommonData>();
    // Missing common data counts as a tutorial not yet done, so level 1 then opens with it.
    const bool tutorialDone = common && common->IsTutorialCompleted(TutorialType::Starter);
    if (!tutorialDone && selected && selected->Id == 1) isTutorialActive = CreateStarterTutorial();
}

void GameController::OnStart() {
    StartRoutine(StartGame());
}

void GameController::OnDestroy() {
    if (!GameManager::IsManagerActive()) return;
    GameManager* gameManager = GameManager::Instance();
    // Unregisters only itself. If another controller has registered in the meantime, its pointer
    // stays, otherwise drags and taps would no longer reach it.
    if (gameManager->gameController.get() == this) gameManager->gameController = nullptr;
}

engine::Routine GameController::StartGame() {
    InitializeGame();
    if (!levelInfo) co_return;
    // Today's board follows the player's band: made ahead for the level now current.
    if (DailyPuzzleManager::IsManagerActive() && DailyPuzzleManager::Instance()->IsReady())
        DailyPuzzleManager::Instance()->PrepareAhead();
    if (IsDaily())
        DailyPuzzleManager::Instance()->LogStarted();
    else if (LevelManager::IsLevelLogged(levelInfo->Id))
        LogManager::LogCustom(LogConstants::EVENT_LEVEL_STARTED + std::to_string(levelInfo->Id));
    GameManager* gameManager = GameManager::Instance();
    if (gameManager->openLevelMap) {
        gameManager->openLevelMap = false;
        LevelMapPopUp::Open(nullptr);
    }
    co_await engine::WaitForSeconds(kReplayStartDelay);
    if (gameManager->showLevelSolve) {
        gameManager->showLevelSolve = false;
        StartRoutine(ShowLevelSolveRoutine());
    }
}

void GameController::InitializeGame() {
    levelInfo = GameManager::Instance()->selectedLevel;
    if (!levelInfo) {
        engine::Log::Error("GameController :: InitializeGame :: no level is selected", ClassName());
        return;
    }
    if (!IsDaily()) SendProgressionEvent(false);
    if (tubeGenerator) tubeList = tubeGenerator->GenerateTubesForLevel();

    const std::optional<std::vector<std::vector<std::int32_t>>> stored = TakeResumeBoard();
    const std::vector<std::vector<std::int32_t>>& balls = stored ? *stored : levelInfo->BallList;
    const std::size_t filled = std::min(balls.size(), tubeList.size());
    for (std::size_t i = 0; i < filled; ++i) tubeList[i]->AddBalls(balls[i]);
    if (!isTutorialActive) {
        for (std::size_t i = 0; i < filled; ++i)
            tubeList[i]->StartRoutine(tubeList[i]->AnimateBalls(static_cast<int>(i)));
    }
}

std::optional<std::vector<std::vector<std::int32_t>>> GameController::TakeResumeBoard() {
    // The first-level tutorial walks through the level's own board; the daily puzzle keeps no
    // board (the stored one is the level's, kept for when the player goes back to it).
    if (isTutorialActive || IsDaily()) return std::nullopt;
    std::optional<ResumeRecord> record = ResumeRecord::Load();
    if (!record) return std::nullopt;
    if (const std::optional<std::string> mismatch = record->MismatchWith(*levelInfo)) {
        engine::Log::Warning("GameController --> the stored board is dropped: " + *mismatch +
                                 "; level " + std::to_string(levelInfo->Id) + " starts afresh",
                             ClassName());
        ResumeRecord::Clear();
        return std::nullopt;
    }
    resumed = true;
    moveCount = record->moveCount;
    lastMoveList = record->lastMoveList;
    undoUsed = record->undoUsed;
    if (UndoUI* undo = engine::FindObjectOfType<UndoUI>()) {
        undo->undoCount = record->undosLeft;
        if (undo->undoText) undo->undoText->SetText(std::to_string(record->undosLeft));
        if (undo->undoButton) undo->undoButton->SetInteractable(record->undosLeft > 0);
    }
    return std::move(record->tubes);
}

void GameController::StoreResumeBoard() {
    if (!levelInfo || tubeList.empty() || IsLevelWon() || IsDaily()) return;
    // A guided tutorial attempt is not one to come back to: the level opens afresh.
    if (isTutorialActive || (moveCount == 0 && lastMoveList.empty())) {
        ResumeRecord::Clear();
        return;
    }
    ResumeRecord record;
    record.levelId = levelInfo->Id;
    for (const TubeController* tube : tubeList) record.tubes.push_back(tube->BallKinds());
    record.moveCount = moveCount;
    record.lastMoveList = lastMoveList;
    record.undoUsed = undoUsed;
    if (const UndoUI* undo = engine::FindObjectOfType<UndoUI>()) record.undosLeft = undo->undoCount;
    record.Store();
}

void GameController::ScheduleResumeStore() {
    if (resumeStorePending_) return;
    const float now = engine::Time::unscaledTime();
    if (!lastResumeStore_ || now - *lastResumeStore_ >= kResumeStoreInterval) {
        lastResumeStore_ = now;
        StoreResumeBoard();
        return;
    }
    resumeStorePending_ = true;
    StartRoutine(DelayedResumeStore(*lastResumeStore_ + kResumeStoreInterval - now));
}

engine::Routine GameController::DelayedResumeStore(float wait) {
    co_await engine::WaitForRealSeconds(wait);
    resumeStorePending_ = false;
    lastResumeStore_ = engine::Time::unscaledTime();
    StoreResumeBoard();
}

void GameController::OnPause(bool paused) {
    // Storing does not end the attempt: play goes on after the pause, and a later pause or the
    // quit stores the newer board.
    if (paused) StoreResumeBoard();
}

void GameController::OnQuit() {
    StoreResumeBoard();
}

void GameController::CountMove() {
    SaturatingCounter::Increment(moveCount);
    TestForWin();
    ScheduleResumeStore();
}

void GameController::TestForWin() {
    // Tested at every change of the board, so that nothing the player does next (a new drag,
    // a quick second move) can leave a sorted board undeclared.
    if (!IsLevelWon() && CheckIsLevelCompleted()) DeclareWin();
}

void GameController::DeclareWin() {
    if (IsLevelWon()) return;
    gameState = GameState::Completed;
    PlayEffect(AudioClips::LEVEL_WIN);
    // A ball lifted by a drag still running goes back under its tube; the drop is refused.
    ReturnSelectedBallToTube();
    const std::int32_t starCount = CalculateLevelStar();
    if (IsDaily()) {
        // The daily puzzle's win goes to its own record alone, in one save; the level
        // progress, coins, bonus and achievements stay as they were.
        DailyPuzzleManager::Instance()->RecordWin(starCount, moveCount);
        StartRoutine(LevelCompleteRoutine(starCount));
        return;
    }
    SendProgressionEvent(true);
    const LevelInfo* selected = GameManager::Instance()->selectedLevel;
    const std::int32_t won = selected ? selected->Id : levelInfo->Id;
    // Everything the win earns (progress, stars, play count, achievements, the bonus point, the
    // cleared attempt) is counted first and committed by one save: a kill at any moment leaves
    // either all of it or none, and never the attempt gone with the level not won.
    LevelManager* levels = LevelManager::Instance();
    CoinLedger::Earn(CoinLedger::WinPayout(starCount), "level_won", false);
    levels->RecordGameResult(won, true, starCount);
    AchievementInputs::LevelWon(starCount, undoUsed);
    BonusManager::Instance()->IncreaseBonusPoint(1);
    ResumeRecord::Forget();
    levels->SaveGameResult(won, true);
    StartRoutine(LevelCompleteRoutine(starCount));
}

bool GameController::CheckIsLevelCompleted() const {
    // The rules model is built afresh from the tubes for each test, so there is no second copy of
    // the board to keep in step with moves, undos and the replay.
    Board board;
    for (const TubeController* tube : tubeList) board.tubes.push_back(tube->BallKinds());
    return board.IsWon();
}

std::int32_t GameController::CalculateLevelStar() const {
    const std::int32_t target = levelInfo ? levelInfo->StarMoveTarget : 0;
    // With a target of 10, up to 10 moves earn three stars, 11 and 12 earn two, and 13 or more
    // earn one. Undone moves are already taken off the count.
    if (moveCount <= target) return 3;
    if (moveCount <= target + kTwoStarMargin) return 2;
    return 1;
}

engine::Routine GameController::LevelCompleteRoutine(std::int32_t starCount) {
    co_await wfs;
    for (std::size_t i = 0; i < tubeList.size(); ++i) {
        tubeList[i]->StartRoutine(
            tubeList[i]->TubeFilledEffect(static_cast<float>(i) * kWinBounceStagger));
    }
    co_await engine::WaitForSeconds(kPollInterval +
                                    static_cast<float>(tubeList.size()) * kWinBounceStagger);
    // The pop-up tells the player the win is kept: a store that confirms its writes later (the
    // web page's) must have committed the result first, or said that it cannot save.
    if (!engine::Prefs::Settled())
        co_await engine::WaitUntil([] { return engine::Prefs::Settled(); });
    OpenLevelCompletedPopUp(starCount);
}

// Does not ask whether the rules allow the move; DropSelectedBallOn() has decided that before
// calling.
void GameController::MoveBallToTube(engine::SceneObject* ballObject, TubeController* tube) {
    if (!tube || !selectedTube || !ballObject || IsLevelWon()) return;
    // Has to come before CountMove(), which may set Completed: written afterwards, Moved would
    // overwrite the win and open the board again.
    gameState = GameState::Moved;
    tube->EnableGlowEffect(false);
    TubeController* source = selectedTube;
    source->RemoveBall();
    tube->AddBall(ballObject, true);
    PlayEffect(AudioClips::BALL_DROP);
    if (!tube->HasAvailableSlot() && tube->CheckIsCompleted())
        PlayEffect(AudioClips::TUBE_COMPLETE);
    const auto* ball = ballObject->GetComponent<BallController>();
    AddLastMove(ball ? ball->ballId : 0, source->tubeId, tube->tubeId);
    CountMove();
}

void GameController::AddLastMove(std::int32_t ballId, std::int32_t source, std::int32_t target) {
    // Makes room first, so the list never grows past the limit: with five moves kept, a sixth
    // drops the oldest. moveCount is not reduced by this, so it can be larger than the number of
    // moves that can be undone.
    if (lastMoveList.size() >= kMaxUndoHistory) lastMoveList.erase(lastMoveList.begin());
    lastMoveList.push_back(MoveInfo{.ballId = ballId, .sourceTube = source, .targetTube = target});
}

bool GameController::UndoLastMove() {
    if (lastMoveList.empty() || IsLevelWon() || replayRunning) return false;
    if (tapLiftedTube) PutBackTapLiftedBall();
    const MoveInfo move = lastMoveList.back();
    TubeController* target = FindTubeWithId(move.targetTube);
    TubeController* source = FindTubeWithId(move.sourceTube);
    // The move is taken back only as the rules allow it (a ball on top of the tube it went to,
    // room on the tube it left): a history that does not fit the board is dropped instead, so
    // an undo never takes a ball off the board.
    if (!target || !source || target == source ||
        !MoveAllowed(target->BallKinds().size(), source->BallKinds().size())) {
        engine::Log::Warning("GameController --> the undo history does not fit the board (tube " +
                                 std::to_string(move.targetTube) + " to " +
                                 std::to_string(move.sourceTube) + "); it is dropped",
                             ClassName());
        lastMoveList.clear();
        return false;
    }
    if (BallController* ball = target->RemoveBall()) source->AddBall(ball->gameObject(), true);
    lastMoveList.pop_back();
    --moveCount;
    undoUsed = true;
    TestForWin();
    ScheduleResumeStore();
    return true;
}

void GameController::SelectTube(TubeController* tube) {
    if (IsLevelWon()) return;
    if (replayRunning) {
        RefuseHandMove(tube);
        return;
    }
    // A ball lifted by a tap goes back before another tube (or a drag) lifts one.
    if (tapLiftedTube) PutBackTapLiftedBall();
    selectedTube = tube;
    if (tube) tube->SelectTube();
    if (tube && tube->IsSelected()) PlayEffect(AudioClips::BALL_LIFT);
    gameState = GameState::Selected;
}

void GameController::ReturnSelectedBallToTube() {
    // selectedTube keeps pointing at the tube after the ball is back. A set pointer therefore does
    // not mean that a ball is lifted; callers ask IsSelected() as well.
    if (selectedTube) selectedTube->ResetSelectedBall();
    if (tapLiftedTube) PutBackTapLiftedBall();
}

bool GameController::DropSelectedBallOn(TubeController* target) {
    TubeController* source = selectedTube.get();
    ShowDropHighlight(nullptr);
    if (!target || !source || !source->IsSelected()) {
        ReturnSelectedBallToTube();
        return false;
    }
    if (replayRunning) {
        RefuseHandMove(target);
        ReturnSelectedBallToTube();
        return false;
    }
    const bool allowed = target != source && !IsLevelWon() &&
                         MoveAllowed(source->BallKinds().size(), target->BallKinds().size());
    if (!allowed) {
        // A full tube says no: it shakes in place and buzzes. The same tube is a put-back.
        if (target != source && !IsLevelWon()) RefuseHandMove(target);
        ReturnSelectedBallToTube();
        return false;
    }
    tapLiftedTube = nullptr;
    MoveBallToTube(source->selectedBall, target);
    return true;
}

void GameController::RefuseHandMove(TubeController* tube) {
    if (tube) {
        engine::SceneObject* object = tube->gameObject();
        engine::Tweens::Kill(object, true);
        engine::Tweens::ShakePosition(
            object, MotionSettings::TravelDuration(kRefusedShakeDuration),
            engine::Vec3(MotionSettings::Amplitude(kRefusedShakeStrength), 0.0f, 0.0f));
    }
    PlayEffect(AudioClips::REFUSED);
}

void GameController::DropHandLift() {
    if (tapLiftedTube) PutBackTapLiftedBall();
    TubeController* tube = selectedTube.get();
    if (!tube || !tube->IsSelected()) return;
    engine::SceneObject* ball = tube->selectedBall.get();
    if (TubeSlotController* top = tube->GetTopFilledSlot()) {
        engine::Tweens::Kill(ball, false);
        ball->SetParent(top->gameObject(), true);
        ball->SetLocalPosition(Constants::VECTOR3_ZERO);
    }
    // Without a selected ball a drag still held follows nothing and drops nothing.
    tube->selectedBall = nullptr;
    ShowDropHighlight(nullptr);
}

void GameController::TapTube(TubeController* tube) {
    if (IsLevelWon()) return;
    if (replayRunning) {
        RefuseHandMove(tube);
        return;
    }
    if (tapLiftedTube) {
        if (!tube || tube == tapLiftedTube.get()) {
            PutBackTapLiftedBall();
            return;
        }
        DropSelectedBallOn(tube);
        return;
    }
    if (!tube || tube->IsEmpty()) return;
    SelectTube(tube);
    if (!tube->IsSelected()) return;
    tapLiftedTube = tube;
    // The ball rises out of the mouth of its tube, drawn above every tube (as a dragged one).
    engine::SceneObject* ball = tube->selectedBall.get();
    engine::Tweens::Kill(ball, true);
    if (auto* canvas = engine::Canvas::Default()) ball->SetParent(canvas->gameObject(), true);
    const engine::Rect box = engine::RectTransform(tube->gameObject()).WorldRect();
    const float ballHeight = engine::RectTransform(ball).WorldRect().height;
    const engine::Vec3 lifted(box.center().x, box.max().y + ballHeight * kTapLiftBalls, 0.0f);
    engine::Tweens::Move(ball, lifted, MotionSettings::TravelDuration(kTapLiftDuration));
}

void GameController::TapAt(engine::Vec2 screen) {
    // A point outside every column gives nullptr, which TapTube() takes as a tap beside the tubes.
    TapTube(TubeForDrop(screen));
}

void GameController::PutBackTapLiftedBall() {
    TubeController* tube = tapLiftedTube.get();
    // Cleared before the checks, so the tap is forgotten even when the tube is no longer selected
    // and there is nothing to put back.
    tapLiftedTube = nullptr;
    if (!tube || !tube->IsSelected()) return;
    if (TubeSlotController* top = tube->GetTopFilledSlot()) {
        engine::SceneObject* ball = tube->selectedBall.get();
        // Stops the rise where it is, unlike the kills that pass true: finishing it would first
        // jump the ball to the lifted point, and the lines below set its place anyway.
        engine::Tweens::Kill(ball, false);
        ball->SetParent(top->gameObject(), true);
        ball->SetLocalPosition(Constants::VECTOR3_ZERO);
    }
}

TubeController* GameController::TubeForDrop(engine::Vec2 screen) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || tubeList.empty()) return nullptr;
    // Measured anew on each call, so the columns follow the tubes' present places. OnDrag() gets
    // here on each drag event through the highlight.
    std::vector<TubeBox> boxes;
    boxes.reserve(tubeList.size());
    for (const TubeController* tube : tubeList) {
        const engine::Rect box = engine::RectTransform(tube->gameObject()).WorldRect();
        boxes.push_back(TubeBox{.tubeId = tube->tubeId,
                                .centerX = box.center().x,
                                .bottom = box.min().y,
                                .top = box.max().y,
                                .width = box.width});
    }
    const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Vec3(screen.x, screen.y, 0.0f));
    // ChooseDropTube() answers 0 for a point outside every column, and the search turns that into
    // nullptr. This relies on no tube having the id 0.
    return FindTubeWithId(ChooseDropTube(boxes, {world.x, world.y}, dropZoneTop));
}

void GameController::ShowDropHighlight(TubeController* chosen) {
    if (chosen == selectedTube.get()) chosen = nullptr;
    // Sets every tube on each call, so the previous highlight goes out without being remembered;
    // with nullptr no tube matches and all go dark.
    for (TubeController* tube : tubeList) tube->EnableGlowEffect(tube == chosen);
}

bool GameController::IsDaily() const {
    return GameManager::IsManagerActive() && GameManager::Instance()->playingDaily;
}

void GameController::RestartGame(bool showInterstitial) {
    // A restart (and the hint's replay, which restarts) begins on the level's own board. The
    // daily puzzle stores no board, so the level's stays for when the player goes back.
    if (showInterstitial) AdmobManager::Instance()->ShowPacedInterstitial(false);
    LeaveAttempt(IsDaily());
}

void GameController::LeaveAttempt(bool keepResume) {
    if (!keepResume) ResumeRecord::Clear();
    if (tubeGenerator) tubeGenerator->PrepareForPool();
    tubeList.clear();
    engine::Scenes::Load(Constants::SCENE_GAME);
}

TubeController* GameController::FindTubeWithId(std::int32_t tubeId) const {
    for (TubeController* tube : tubeList)
        if (tube->tubeId == tubeId) return tube;
    return nullptr;
}

void GameController::ShowLevelSolve() {
    if (IsLevelWon()) return;
    // Kept in the game manager because the restart replaces this controller; the StartGame() of
    // the next one reads it.
    GameManager::Instance()->showLevelSolve = true;
    RestartGame(false);
}

struct GameController::ReplayScope {
    GameController& owner;
    explicit ReplayScope(GameController& controller) : owner(controller) {
        owner.replayRunning = true;
    }
    ~ReplayScope() { owner.replayRunning = false; }
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;
};

engine::Routine GameController::ShowLevelSolveRoutine() {
    if (!levelInfo) co_return;
    const ReplayScope scope(*this);
    // A ball lifted before the replay began goes back: the replay may need its tube.
    DropHandLift();
    const std::vector<MoveInfo>& solution = levelInfo->SolveInfo;
    for (const MoveInfo& move : solution) {
        co_await engine::WaitForSeconds(kReplayMoveInterval);
        if (IsLevelWon()) co_return;
        TubeController* source = FindTubeWithId(move.sourceTube);
        TubeController* target = FindTubeWithId(move.targetTube);
        // The rules model decides before a ball leaves its tube, so that a move which cannot
        // be made never takes a ball off the board.
        if (!source || !target || source == target ||
            !MoveAllowed(source->BallKinds().size(), target->BallKinds().size())) {
            engine::Log::Error("GameController :: ShowLevelSolveRoutine :: cannot move from tube " +
                                   std::to_string(move.sourceTube) + " to tube " +
                                   std::to_string(move.targetTube) + " of level " +
                                   std::to_string(levelInfo->Id) + "; the replay stops",
                               ClassName());
            co_return;
        }
        BallController* ball = source->RemoveBall();
        target->AddBall(ball->gameObject(), true);
        CountMove();
    }
}

void GameController::SolveLevel() {
    if (levelInfo) LevelSolver::SolveLevel(*levelInfo);
}

std::int32_t GameController::SolveLevelRoutine() {
    return levelInfo ? LevelSolver::SolveLevelRoutine(*levelInfo) : 0;
}

bool GameController::CreateStarterTutorial() {
    // The tutorial overlay is a template of its own; a build without it plays level 1 plainly.
    if (!engine::Templates::Exists(PrefabConstants::PREFAB_TUTORIAL_STARTER)) return false;
    return Utilities::CreateTutorial(TutorialType::Starter) != nullptr;
}

void GameController::OpenLevelCompletedPopUp(std::int32_t starCount) {
    // A build without the pop-up's template ends the attempt at the won board.
    if (!engine::Templates::Exists(PrefabConstants::POPUP_LEVEL_COMPLETED)) {
        engine::Log::Warning(
            std::string("GameController --> no template ") + PrefabConstants::POPUP_LEVEL_COMPLETED,
            ClassName());
        return;
    }
    engine::SceneObject* popUp =
        PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_LEVEL_COMPLETED, nullptr);
    // The stars are those already reported by DeclareWin(). moveCount still has its value from the
    // win, since a won board accepts neither moves nor undos.
    if (auto* result = popUp->GetComponent<LevelCompletedPopUp>())
        result->SetGameResults(starCount, moveCount);
}

void GameController::SendProgressionEvent(bool completed) const {
    // InitializeGame() therefore sets levelInfo before it sends the start event.
    if (!levelInfo) return;
    GameAnalyticsLogHelper::SendProgressionEvent(
        completed ? services::gameanalytics::GAProgressionStatus::Complete
                  : services::gameanalytics::GAProgressionStatus::Start,
        levelInfo->Id);
}

}  // namespace tumblix
