#include "platform/ui/UnattendedUserInterface.h"

namespace qox::ui {

namespace {

constexpr std::size_t KeptMessages = 1000;

QString OneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

}  // namespace

UnattendedUserInterface::UnattendedUserInterface(LogSink logSink) : logSink_(std::move(logSink)) {}

int UnattendedUserInterface::ShowMessage(const MessageRequest& request) {
    {
        std::lock_guard lock(mutex_);
        if (messages_.size() >= KeptMessages) messages_.erase(messages_.begin());
        messages_.push_back(request);
    }
    Log(request.caption.isEmpty() ? OneLine(request.text)
                                  : request.caption + QStringLiteral(": ") + OneLine(request.text));
    return request.automaticAnswer.value_or(DefaultAnswer(request));
}

int UnattendedUserInterface::Choose(const ChoiceRequest& request) {
    return request.offered >= 0 && request.offered < request.options.size() ? request.offered : -1;
}

std::optional<QString> UnattendedUserInterface::InputString(const InputRequest& request) {
    return request.text;
}

void UnattendedUserInterface::StartProgress(const QString&, bool) {}

void UnattendedUserInterface::InitProgress(const QString&, int, int, const QString&) {}

bool UnattendedUserInterface::StepProgress(const QString&) {
    return true;
}

void UnattendedUserInterface::StopProgress() {}

std::vector<MessageRequest> UnattendedUserInterface::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void UnattendedUserInterface::Log(const QString& line) {
    if (!logSink_) return;
    try {
        logSink_(line);
    } catch (...) {
        // A failing log must not turn a message into a failure of its caller.
    }
}

}  // namespace qox::ui
