// The user interface of a process nobody watches (the server): every message is recorded and
// handed to the log sink, and every dialog gets its default answer at once (the default
// button, the option offered first, the proposed text); progress is never cancelled.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/ui/UserInterface.h"

namespace qox::ui {

class UnattendedUserInterface : public UserInterface {
public:
    // Called from whichever thread shows the message; a sink that throws is ignored.
    using LogSink = std::function<void(const QString& line)>;

    explicit UnattendedUserInterface(LogSink logSink = {});

    int ShowMessage(const MessageRequest& request) override;
    int Choose(const ChoiceRequest& request) override;
    std::optional<QString> InputString(const InputRequest& request) override;
    bool Interactive() const override { return false; }
    void StartProgress(const QString& title, bool cancelable) override;
    void InitProgress(const QString& message, int minimum, int maximum,
                      const QString& stepText) override;
    bool StepProgress(const QString& text) override;
    void StopProgress() override;

    // The messages shown so far, oldest first (at most the last 1000).
    std::vector<MessageRequest> Messages() const;

private:
    void Log(const QString& line);

    LogSink logSink_;
    mutable std::mutex mutex_;
    std::vector<MessageRequest> messages_;
};

}  // namespace qox::ui
