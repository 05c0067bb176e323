// The one exception hierarchy of the project. Every failure carries the system's own message
// text (Romanian, as the user sees it); `Abort` is the silent stop after a message the user
// already saw, which callers let pass without showing anything more.
#pragma once

#include <QString>
#include <stdexcept>

namespace qox {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

class Abort : public Error {
public:
    Abort();
};

// The message of any exception: our own text for an Error, what() read as UTF-8 otherwise.
QString MessageOf(const std::exception& e);

}  // namespace qox
