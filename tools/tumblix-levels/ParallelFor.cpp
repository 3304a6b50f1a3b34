/*
 * Spreads indexed work over threads that share one atomic counter, so a slow item holds up only
 * its own thread. With one worker or at most one item, the loop runs on the calling thread;
 * otherwise the caller just waits for the pool.
 */
#include "tools/tumblix-levels/ParallelFor.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tumblix::levels {

int ParallelFor::ThreadCount(int threads) {
    if (threads > 0) return threads;
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware == 0 ? 1 : static_cast<int>(hardware);
}

void ParallelFor::Run(std::size_t count, int threads,
                      const std::function<void(std::size_t)>& body) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    auto work = [&] {
        while (!failed) {
            // The increment claims an index for this thread alone; the counter may end above
            // `count`.
            const std::size_t i = next++;
            if (i >= count) return;
            try {
                body(i);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!error) error = std::current_exception();
                // Stops new claims only; bodies already running in other threads finish first.
                failed = true;
            }
        }
    };
    const auto workers = static_cast<std::size_t>(ThreadCount(threads));
    if (workers <= 1 || count <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        // No more threads than items: 8 workers for 3 items start 3.
        for (std::size_t t = 0; t < workers && t < count; ++t) pool.emplace_back(work);
        for (std::thread& thread : pool) thread.join();
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace tumblix::levels
