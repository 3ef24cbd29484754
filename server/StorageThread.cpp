/*
 * Runs queued tasks and account writes on one thread. Callers append under the mutex and wake the
 * thread, which moves work out under the lock and carries it out without it, so callers can keep
 * queueing during a commit.
 */
#include "server/StorageThread.hpp"

#include <algorithm>

namespace korvane::server {

// thread_ is the last member declared, so the queues and the mutex exist before run() touches
// them.
StorageThread::StorageThread(Leaderboard& service) : service_(service), thread_([this] { run(); }) {}

StorageThread::~StorageThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StorageThread::write(WriteRequest request, Done done) {
    {
        std::lock_guard lock(mutex_);
        // Both vectors grow under one lock, so a request and its callback share an index.
        writes_.push_back(std::move(request));
        done_.push_back(std::move(done));
    }
    wake_.notify_one();
}

void StorageThread::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void StorageThread::run() {
    std::vector<WriteRequest> writes;
    std::vector<Done> done;
    std::vector<std::function<void()>> tasks;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !writes_.empty() || !tasks_.empty(); });
            // Work is checked before leaving, so a stop drains the queues first.
            if (writes_.empty() && tasks_.empty()) return;  // stopping, and nothing left
            tasks.swap(tasks_);
            // A bounded batch: a flood of writers cannot make one transaction, or its wait, grow.
            const size_t n = std::min(writes_.size(), kMaxBatch);
            // With 300 writes waiting, this round takes 256 and the next finds 44; the wait
            // returns at once while any remain.
            writes.assign(std::make_move_iterator(writes_.begin()), std::make_move_iterator(writes_.begin() + long(n)));
            done.assign(std::make_move_iterator(done_.begin()), std::make_move_iterator(done_.begin() + long(n)));
            writes_.erase(writes_.begin(), writes_.begin() + long(n));
            done_.erase(done_.begin(), done_.begin() + long(n));
        }
        for (auto& task : tasks) task();
        tasks.clear();
        if (writes.empty()) continue;
        std::vector<Reply> replies = service_.handleWrites(writes);
        // Relies on one reply per request, in the same order.
        for (size_t i = 0; i < done.size(); ++i) done[i](std::move(replies[i]));
        writes.clear();
        done.clear();
    }
}

}  // namespace korvane::server
