/*
 * One mutex guards the items, the waker and the count of announced items. Producers append under
 * it; Drain takes the whole list under it but runs the work after releasing it. PostAnnounced
 * lowers the count and queues the result in one locked step, so no thread sees one change without
 * the other.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/core/detail/World.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
    // Under the lock, so a loop that clears the waker on its way out is never called after.
    if (waker_) waker_();
}

void MainThreadQueue::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(waker);
}

void MainThreadQueue::Wake() {
    std::lock_guard lock(mutex_);
    if (waker_) waker_();
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Leaves the member list empty, so work that posts again neither deadlocks nor extends
        // this batch.
        batch.swap(items_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (...) {
            Log::Exception("MainThreadQueue", "Drain", Log::Describe(std::current_exception()));
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void MainThreadQueue::Announce() {
    std::lock_guard lock(mutex_);
    ++announced_;
}

void MainThreadQueue::PostAnnounced(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (announced_ > 0) --announced_;
    // Empty work still counts its announcement off but queues nothing.
    if (work) items_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Announced() const {
    std::lock_guard lock(mutex_);
    return announced_;
}

}  // namespace engine
