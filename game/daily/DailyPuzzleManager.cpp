/*
 * Gets the day's board made, hands it to the game and books its wins. Prepare either makes a small
 * board on the spot or leaves a job in job_, and both ways end in Take, which fills board_ and
 * level_. Select points the game at level_, and RecordWin writes the result to dailyData and saves
 * it. The job's mutex covers the one place where the worker and the main thread meet: who settles
 * the announced post.
 */
#include "game/daily/DailyPuzzleManager.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/automation/Trace.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "game/analytics/LogManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameRunDesc.h"
#include "game/daily/DailyCalendar.h"
#include "game/levels/LevelBands.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"

namespace tumblix {

// One board being made. On the web page the maker is stepped by OnUpdate; elsewhere a worker
// thread makes it and posts it to `queue` while the manager lives (it clears the pointer when
// it goes first, so a late result touches nothing).
struct DailyPuzzleManager::Job {
    std::int32_t day = 0;
    std::int32_t tubes = 0;
    // Set only on the web page; OnUpdate takes an empty maker as a sign that a worker has the job.
    std::optional<DailyBoardMaker> maker;
    // Guards queue and posted, which the worker and DropJob both touch.
    std::mutex mutex;
    engine::MainThreadQueue* queue = nullptr;
    // True once the announced post has been settled, by the worker or by DropJob.
    bool posted = false;
};

void DailyPuzzleManager::OnStart() {
    StartRoutine(StartUp());
}

// The record must be loaded before the manager reports ready, and the current level must be known
// before the board's size can be chosen.
engine::Routine DailyPuzzleManager::StartUp() {
    co_await DataManager::WaitForActivation();
    LoadData();
    SetManagerReady();
    // The board is made ahead, so it is there when the player asks for it.
    co_await LevelManager::WaitForActivation();
    PrepareAhead();
}

void DailyPuzzleManager::LoadData() {
    std::shared_ptr<DailyPuzzleData> stored;
    try {
        stored = DataManager::Instance()->GetData<DailyPuzzleData>();
    } catch (const std::exception& e) {
        engine::Log::Exception("DailyPuzzleManager", "LoadData", e.what());
    }
    // A missing or unreadable record becomes an empty one, so dailyData is never null.
    if (!stored) stored = std::make_shared<DailyPuzzleData>();
    if (const std::string changed = stored->Bound(); !changed.empty()) {
        engine::Log::Warning(std::string("DailyPuzzleManager :: LoadData :: \"") +
                             DailyPuzzleData::kKey + "\" out of bounds: " + changed +
                             "; the other days are kept");
    }
    dailyData = stored;
    // Setting it back makes the store take the bounded or fresh record in place of what it had.
    if (DataManager::IsManagerActive()) DataManager::Instance()->SetData(dailyData);
}

void DailyPuzzleManager::SaveData() {
    if (!isReady || !DataManager::IsManagerActive()) return;
    DataManager::Instance()->SetData<DailyPuzzleData>(dailyData);
}

std::int32_t DailyPuzzleManager::Today() const {
    if (const std::optional<std::string> fixed = GameRunDesc::Current().dailyDate) {
        if (const std::optional<CivilDate> date = DailyCalendar::Parse(*fixed))
            return DailyCalendar::DayNumber(*date);
        engine::Log::Error("DailyPuzzleManager :: Today :: the run's date \"" + *fixed +
                           "\" is not YYYY-MM-DD; the local date is taken");
    }
    return DailyCalendar::DayNumber(DailyCalendar::LocalToday());
}

std::int32_t DailyPuzzleManager::TubesFor(std::int32_t currentLevel) const {
    // A day already won keeps its size even if the player has since reached a larger band, so a
    // replay gets the same board.
    if (const std::int32_t won = dailyData->TubesOf(Today()); won != 0) return won;
    return std::min(levels::LevelBands::MaxTubeCount(currentLevel), kMaxDailyTubes);
}

void DailyPuzzleManager::Prepare() {
    const std::int32_t day = Today();
    const std::int32_t current =
        LevelManager::IsManagerActive() ? LevelManager::Instance()->GetCurrentLevel() : 1;
    const std::int32_t tubes = TubesFor(current);
    // Day and size together identify a board, so a new date or a new band makes this test fail and
    // a new board is made.
    if (board_ && board_->day == day && board_->tubeCount == tubes) return;
    if (job_ && job_->day == day && job_->tubes == tubes) return;
    DropJob();  // a job for another day or size is let go
    if (tubes <= kInlineTubes) {
        Take(DailyBoardMaker::Make(day, tubes));
        return;
    }
    auto job = std::make_shared<Job>();
    job->day = day;
    job->tubes = tubes;
    // Stored before the thread starts, because the posted result is accepted only if job_ is still
    // this job.
    job_ = job;
#if defined(__EMSCRIPTEN__)
    job->maker.emplace(day, tubes);
#else
    job->queue = &engine()->mainThread();
    // Each Announce is matched by exactly one PostAnnounced, from the worker below or from
    // DropJob.
    job->queue->Announce();
    // The thread is detached, so its own share of the job keeps the mutex and fields alive after
    // the manager lets go. The board is made before the lock is taken, so DropJob never waits for
    // a proof.
    std::thread([job] {
        const DailyBoard board = DailyBoardMaker::Make(job->day, job->tubes);
        std::lock_guard lock(job->mutex);
        job->posted = true;
        if (job->queue == nullptr) return;
        job->queue->PostAnnounced([job, board] {
            if (!DailyPuzzleManager::IsManagerActive()) return;
            DailyPuzzleManager* manager = DailyPuzzleManager::Instance();
            // The job may have been dropped or replaced while the result sat in the queue;
            // comparing the pointers discards such a late board.
            if (manager->job_ == job) manager->Take(board);
        });
    }).detach();
#endif
}

void DailyPuzzleManager::PrepareAhead() {
#if defined(__EMSCRIPTEN__)
    const std::int32_t current =
        LevelManager::IsManagerActive() ? LevelManager::Instance()->GetCurrentLevel() : 1;
    // Returning here leaves a larger board to Select, which calls Prepare itself.
    if (TubesFor(current) > kInlineTubes) return;
#endif
    Prepare();
}

void DailyPuzzleManager::OnUpdate() {
    if (!job_ || !job_->maker) return;
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The clock is read between steps of one board, so a slice can overrun by at most the step in
    // progress.
    bool made = false;
    while (!made && spent() < kWebSliceSeconds) made = job_->maker->Step(1);
    // A copy: taking the board lets the job, and its maker, go.
    if (made) Take(DailyBoard(job_->maker->board()));
}

void DailyPuzzleManager::OnDestroy() {
    SingletonComponent<DailyPuzzleManager>::OnDestroy();
    DropJob();
}

void DailyPuzzleManager::DropJob() {
    if (job_) {
        std::lock_guard lock(job_->mutex);
        // The worker has not posted yet and will find a null queue, so an empty post settles the
        // announcement in its place.
        if (!job_->posted && job_->queue != nullptr) job_->queue->PostAnnounced({});
        job_->queue = nullptr;
        job_->posted = true;
    }
    // Done after the lock's scope has ended: this may be the last owner, and a mutex must not be
    // destroyed while held.
    job_.reset();
}

void DailyPuzzleManager::Take(const DailyBoard& board) {
    // Cleared for a failed board too, so a later Prepare can start again. The argument must not
    // live inside the job.
    job_.reset();
    const std::string date = DailyCalendar::Format(DailyCalendar::DateOf(board.day));
    if (!board.ready) {
        engine::Log::Error("DailyPuzzleManager :: Take :: no board of " +
                           std::to_string(board.tubeCount) + " tubes proven for " + date + " in " +
                           std::to_string(board.draws) + " deals");
        return;
    }
    board_ = board;
    // The game holds a pointer to this member, so it has to outlive the call.
    level_ = board.ToLevelInfo();
    // The solution is traced (tube ids from 1) so that a scripted test can play the day.
    std::string solution;
    for (const MoveInfo& move : level_.SolveInfo) {
        if (!solution.empty()) solution += ' ';
        solution += std::to_string(move.sourceTube) + ">" + std::to_string(move.targetTube);
    }
    engine::Trace::Append("daily", {{"date", date},
                                    {"tubes", board.tubeCount},
                                    {"board", board.Compact()},
                                    {"par", board.par},
                                    {"draws", board.draws},
                                    {"solution", solution}});
}

const DailyBoard* DailyPuzzleManager::Board() const {
    return board_ ? &*board_ : nullptr;
}

bool DailyPuzzleManager::Select() {
    Prepare();
    // A small board is ready as soon as Prepare returns; for a larger one the caller has to ask
    // again later. The day is compared because board_ can still hold yesterday's board after
    // midnight.
    if (!board_ || board_->day != Today()) return false;
    GameManager* game = GameManager::Instance();
    game->selectedLevel = &level_;
    game->playingDaily = true;
    return true;
}

void DailyPuzzleManager::LogStarted() const {
    if (!board_) return;
    LogManager::LogCustom(kEventStarted, LogParameters{{"Day", std::int64_t{board_->day}},
                                                       {"Tubes", std::int64_t{board_->tubeCount}},
                                                       {"Par", std::int64_t{board_->par}}});
}

void DailyPuzzleManager::RecordWin(std::int32_t stars, std::int32_t moves) {
    if (!board_) return;
    // The win goes to the board's own day, not Today(), so a game finished after midnight still
    // counts for the day it was dealt.
    dailyData->RecordWin(board_->day, board_->tubeCount, stars);
    LogManager::LogCustom(kEventWon, LogParameters{{"Day", std::int64_t{board_->day}},
                                                   {"Tubes", std::int64_t{board_->tubeCount}},
                                                   {"Par", std::int64_t{board_->par}},
                                                   {"Moves", std::int64_t{moves}},
                                                   {"Stars", std::int64_t{stars}}});
    if (DataManager::IsManagerActive()) {
        // The record must be in the store before SaveImmediate, or the save would not be sure to
        // include this win.
        DataManager::Instance()->SetData(dailyData);
        DataManager::Instance()->SaveImmediate();
    }
}

}  // namespace tumblix
