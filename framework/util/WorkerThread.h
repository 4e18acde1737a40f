#pragma once
// One background job on a thread of its own, joined before the object goes. The game's loaders
// use it so that only the framework deals with threads.
#include <functional>
#include <thread>

namespace Sexy {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts `job` on a new thread; a job still running is waited for first.
    void Start(std::function<void()> job) {
        Join();
        mThread = std::thread(std::move(job));
    }
    // Waits for the job to end; does nothing when none was started.
    void Join() {
        if (mThread.joinable()) mThread.join();
    }
    bool Running() const { return mThread.joinable(); }

private:
    std::thread mThread;
};

} // namespace Sexy
