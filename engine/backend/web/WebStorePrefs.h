#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/DocumentPrefs.h"
#include "engine/prefs/PrefsGuard.h"

namespace engine::web {

/// The preferences store of the web page: every value in memory, each Save() one IndexedDB
/// transaction of the whole document (StorageAreaPrefs' JSON format), committed "strict" by
/// WebStore.js. The page reads the store before the program starts, so the constructor has it
/// at once; writes end later, and Settled() is false until the browser has committed (or
/// refused) every one of them. A store the browser refuses (storage blocked, full, the site's
/// data cleared while playing, the game taken over by another tab) plays on from memory and
/// says why in NotSavedReason(). Main thread only; one instance per page.
class WebStorePrefs : public DocumentPrefs {
  public:
    /// A progress field that a write never lowers (PrefsGuard): a save whose record has a lower
    /// number keeps the stored record of that key and writes everything else.
    using Guard = PrefsGuard;

    /// Why nothing is written, as WebStore.js reports it.
    enum class Problem { None = 0, Blocked = 1, Full = 2, Cleared = 3, OtherTab = 4 };

    /// Takes the document the page read (an unreadable one is kept aside under
    /// "tumblix.prefs.broken-<time>" and a fresh store starts); `guards` are the progress
    /// fields that never go down.
    explicit WebStorePrefs(std::vector<Guard> guards = {});
    ~WebStorePrefs() override;
    WebStorePrefs(const WebStorePrefs&) = delete;
    WebStorePrefs& operator=(const WebStorePrefs&) = delete;

    /// Sends the document when something changed since the last save: true once the write is
    /// on its way (Settled() tells when it has ended), false when nothing can be written (the
    /// changes stay pending; NotSavedReason() says why).
    bool Save() override;
    bool Settled() const override { return inFlight_.empty(); }
    std::string NotSavedReason() const override;
    /// What the browser has committed, by key (the document read at start, then each
    /// confirmed write).
    std::map<std::string, PrefsValue, std::less<>> Saved() const override { return saved_; }

    /// The key the unreadable document was kept under at start, or empty.
    const std::string& movedAside() const { return movedAside_; }
    /// The write `seq` ended (`ok`), or, for 0, the store found a problem of its own.
    void Answered(int seq, bool ok);
    /// The store of the page, or nullptr.
    static WebStorePrefs* Current();

  private:
    /// Reads the browser's problem; a new one is logged once.
    void ReadProblem();
    /// `values_` with every guarded record that would go down replaced by the stored one.
    Values Guarded();

    std::vector<Guard> guards_;
    Values saved_;
    /// Writes sent and not yet answered, oldest first, with what each one writes.
    std::deque<std::pair<int, Values>> inFlight_;
    std::string movedAside_;
    Problem problem_ = Problem::None;
};

}  // namespace engine::web
