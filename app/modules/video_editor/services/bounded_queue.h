#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace vorela {

// A first-in first-out queue of at most capacity items between two threads
// of a pipeline. push waits for room, pop for an item. Once the producer
// closes it, pop drains what is left and then answers none. Both give up
// (false, none) as soon as halted() answers true, which they check at least
// every tenth of a second, so that raising a stop flag ends every stage.
template <typename T>
class BoundedQueue {
public:
    BoundedQueue(std::size_t capacity, std::function<bool()> halted)
        : capacity_(capacity < 1 ? 1 : capacity), halted_(std::move(halted)) {}

    // False when the item was not taken (halted, or closed).
    bool push(T item) {
        std::unique_lock lock(mutex_);
        while (items_.size() >= capacity_ && !closed_) {
            if (halted_()) return false;
            changed_.wait_for(lock, kPoll);
        }
        if (closed_ || halted_()) return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }

    // The next item; none once closed and empty, or when halted.
    std::optional<T> pop() {
        std::unique_lock lock(mutex_);
        while (items_.empty() && !closed_) {
            if (halted_()) return std::nullopt;
            changed_.wait_for(lock, kPoll);
        }
        if (items_.empty() || halted_()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        changed_.notify_all();
        return item;
    }

    // No more items will come.
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    static constexpr std::chrono::milliseconds kPoll{100};

    const std::size_t capacity_;
    const std::function<bool()> halted_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> items_;
    bool closed_ = false;
};

}  // namespace vorela
