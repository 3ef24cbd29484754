#pragma once
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace kv {

// The lines kept, oldest first: a view of the log's ring, valid until the next write or clear.
class LogLines {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;
        iterator() = default;
        iterator(const std::vector<std::string>* ring, size_t first, size_t at) : ring_(ring), first_(first), at_(at) {}
        reference operator*() const { return (*ring_)[(first_ + at_) % ring_->size()]; }
        pointer operator->() const { return &**this; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        const std::vector<std::string>* ring_ = nullptr;
        size_t first_ = 0, at_ = 0;
    };
    LogLines(const std::vector<std::string>& ring, size_t first, size_t count)
        : ring_(&ring), first_(first), count_(count) {}
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::string& operator[](size_t i) const { return (*ring_)[(first_ + i) % ring_->size()]; }
    const std::string& front() const { return (*this)[0]; }
    const std::string& back() const { return (*this)[count_ - 1]; }
    iterator begin() const { return {ring_, first_, 0}; }
    iterator end() const { return {ring_, first_, count_}; }

private:
    const std::vector<std::string>* ring_;
    size_t first_, count_;
};

// The diagnostic log: short lines the game writes ("Saved", "EndScene", ...). Kept in memory so
// tests and the headless dump can read them; echoed to stderr only when asked to. The newest
// lines are kept in a ring whose strings keep their room, so a frame that writes a short line
// allocates nothing.
class Log {
public:
    static void write(std::string_view line);
    template <class... Args>
    static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(fmt::format(f, std::forward<Args>(args)...));
    }
    static LogLines lines();
    static bool contains(std::string_view needle);
    static void clear();
    static void setEcho(bool echo);
};

}  // namespace kv
