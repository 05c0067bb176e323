// A value shared between threads behind its own mutex: readers get a copy, writers replace it
// whole. For process-wide settings read and set from any thread.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <utility>

namespace qox::rtl {

template <typename T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}

    T Get() const {
        QMutexLocker lock(&mutex_);
        return value_;
    }

    void Set(T value) {
        QMutexLocker lock(&mutex_);
        value_ = std::move(value);
    }

private:
    mutable QMutex mutex_;
    T value_{};
};

}  // namespace qox::rtl
