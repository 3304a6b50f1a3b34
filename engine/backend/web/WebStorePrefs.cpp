/*
 * Keeps preferences in memory and sends them to the browser as whole documents whose outcome
 * arrives later. Save encodes the guarded values, queues them in inFlight_ under the write's
 * sequence number and clears dirty_. The page then calls tumblix_store_answered, which reaches the
 * instance through gCurrent; Answered moves a confirmed write into saved_ or sets dirty_ again
 * after a failure. Each answer also rereads the store's problem, which NotSavedReason turns into a
 * sentence for the player.
 */
#include "engine/backend/web/WebStorePrefs.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <ctime>

#include "engine/backend/web/WebBridge.h"
#include "engine/core/Log.h"
#include "engine/prefs/StorageAreaPrefs.h"

namespace engine::web {
namespace {

constexpr const char* kContext = "WebStorePrefs";
constexpr const char* kWhere = "preferences store 'tumblix.prefs' in the browser's IndexedDB";
constexpr const char* kBrokenPrefix = "tumblix.prefs.broken-";

WebStorePrefs* gCurrent = nullptr;

// Takes ownership of a C string from the bridge: the text is copied and the original released with
// free, so it must come from malloc. Null gives an empty string.
std::string TakeText(char* text) {
    if (text == nullptr) return {};
    std::string copy(text);
    std::free(text);
    return copy;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

const char* ProblemText(WebStorePrefs::Problem problem) {
    switch (problem) {
        case WebStorePrefs::Problem::None:
            return "";
        case WebStorePrefs::Problem::Blocked:
            return "Progress cannot be saved: the browser does not let this page store data.";
        case WebStorePrefs::Problem::Full:
            return "Progress cannot be saved: the browser's storage for this page is full.";
        case WebStorePrefs::Problem::Cleared:
            return "Progress is not saved: this page's stored data was cleared.";
        case WebStorePrefs::Problem::OtherTab:
            return "Progress is not saved here: the game is open in another tab.";
    }
    return "";
}

}  // namespace

WebStorePrefs::WebStorePrefs(std::vector<Guard> guards) : guards_(std::move(guards)) {
    gCurrent = this;
    // Read before the document, so a store that already refuses writes is known even when there is
    // nothing to load.
    ReadProblem();
    char* stored = tw_store_document();
    // Null means there is no document to load: the maps stay empty and no error is logged.
    if (stored == nullptr) return;
    const std::string text = TakeText(stored);
    std::string problem;
    if (StorageAreaPrefs::Decode(text, values_, problem)) {
        // The loaded values count as committed, which gives Guarded its first baseline.
        saved_ = values_;
        return;
    }
    // A document that cannot be read is kept aside, never overwritten; play starts afresh.
    values_.clear();
    const std::string aside = kBrokenPrefix + TimeStamp();
    if (tw_store_keep(aside.c_str(), text.data(), static_cast<int>(text.size())) != 0) {
        movedAside_ = aside;
        Log::Error(std::string(kWhere) + " is broken (" + problem + "); kept it as '" + aside +
                       "' and started a fresh store",
                   kContext);
    } else {
        Log::Error(std::string(kWhere) + " is broken (" + problem +
                       ") and nothing can be written; started a fresh store in memory",
                   kContext);
    }
}

WebStorePrefs::~WebStorePrefs() {
    // This only sends the write; the destructor does not wait for the answer.
    if (dirty_) Save();
    // A newer instance may have registered itself meanwhile, and its registration must stay.
    if (gCurrent == this) gCurrent = nullptr;
}

WebStorePrefs* WebStorePrefs::Current() {
    return gCurrent;
}

WebStorePrefs::Values WebStorePrefs::Guarded() {
    // The baseline is the newest write still under way, since that is what the store will hold.
    // With 5 in saved_, 8 in flight and 6 in values_, a comparison with saved_ would let 6 replace
    // the 8.
    const Values& stored = inFlight_.empty() ? saved_ : inFlight_.back().second;
    std::vector<std::string> kept;
    Values out = PrefsGuard::Apply(stored, values_, guards_, &kept);
    for (const std::string& line : kept)
        Log::Warning(
            std::string(kWhere) + ": a save would lower " + line + "; the stored record is kept",
            kContext);
    return out;
}

bool WebStorePrefs::Save() {
    if (!dirty_) return true;
    Values written = Guarded();
    const std::string text = StorageAreaPrefs::Encode(written);
    const int seq = tw_store_write(text.data(), static_cast<int>(text.size()));
    // Nothing was sent, so dirty_ stays set and the next Save tries again.
    if (seq == 0) {
        ReadProblem();
        return false;
    }
    // The guarded copy is queued, not values_, so that saved_ later matches the text that was
    // sent.
    inFlight_.emplace_back(seq, std::move(written));
    dirty_ = false;
    return true;
}

void WebStorePrefs::Answered(int seq, bool ok) {
    if (seq != 0) {
        // Writes end in the order they were sent.
        while (!inFlight_.empty() && inFlight_.front().first < seq) inFlight_.pop_front();
        // With writes 3, 4 and 5 queued, an answer for 4 drops 3, settles 4 and leaves 5 waiting.
        if (!inFlight_.empty() && inFlight_.front().first == seq) {
            if (ok) saved_ = std::move(inFlight_.front().second);
            inFlight_.pop_front();
        }
        // A failed write leaves its changes pending for the next save.
        if (!ok) dirty_ = true;
    }
    ReadProblem();
}

void WebStorePrefs::ReadProblem() {
    const auto problem = static_cast<Problem>(tw_store_problem());
    // Repeated reports of the same problem stay silent. As problem_ begins as None, a start
    // without trouble does not log "saves again".
    if (problem == problem_) return;
    problem_ = problem;
    if (problem == Problem::None) {
        Log::Info(std::string(kWhere) + " saves again", kContext);
        return;
    }
    const std::string message = TakeText(tw_store_message());
    Log::Error(std::string(kWhere) + " cannot be written (" + message + "); playing on from memory",
               kContext);
}

std::string WebStorePrefs::NotSavedReason() const {
    return ProblemText(problem_);
}

}  // namespace engine::web

extern "C" {

// WebStore.js: the write `seq` ended (0: the store's state changed by itself).
EMSCRIPTEN_KEEPALIVE void tumblix_store_answered(int seq, int ok) {
    // An answer can arrive after the store was destroyed; it is then ignored.
    if (engine::web::WebStorePrefs* store = engine::web::WebStorePrefs::Current())
        store->Answered(seq, ok != 0);
}
}
