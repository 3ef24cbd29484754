#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/Leaderboard.hpp"

namespace korvane::server {

// The one thread that talks to the store. Writes that arrive while it is busy with a commit wait
// and then go in together, one transaction for all of them (group commit): under many writers
// the disk syncs once per batch instead of once per write, and a lone write still goes at once.
class StorageThread {
public:
    using Done = std::function<void(Reply)>;
    static constexpr size_t kMaxBatch = 256;

    explicit StorageThread(Leaderboard& service);
    ~StorageThread();  // finishes what was queued, then stops
    StorageThread(const StorageThread&) = delete;
    StorageThread& operator=(const StorageThread&) = delete;

    // `done` gets the reply on this thread once the write is committed (or has failed).
    void write(WriteRequest request, Done done);
    // Anything else that must run where the store is used (a rebuild another server asked for).
    void post(std::function<void()> task);

private:
    void run();

    Leaderboard& service_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<WriteRequest> writes_;
    std::vector<Done> done_;
    std::vector<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace korvane::server
