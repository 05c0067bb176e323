// The user interface of tests: answers come from queues the test fills beforehand and every
// question is recorded. A question without a queued answer fails with qox::Error naming it,
// so a test never hangs on an unexpected dialog. Automatic answers consume no queued answer.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "platform/ui/UserInterface.h"

namespace qox::ui {

class ScriptedUserInterface : public UserInterface {
public:
    // The next message answers this; with dontShowAgain the user also ticks "nu mai afisa
    // acest mesaj".
    void AnswerMessage(int modalResult, bool dontShowAgain = false);
    void AnswerChoice(int index);
    void AnswerInput(std::optional<QString> text);
    // StepProgress answers false from this step on (counted from 1 after StartProgress).
    void CancelProgressAtStep(int step);

    int ShowMessage(const MessageRequest& request) override;
    MessageAnswer AskMessage(const MessageRequest& request) override;
    int Choose(const ChoiceRequest& request) override;
    std::optional<QString> InputString(const InputRequest& request) override;
    void StartProgress(const QString& title, bool cancelable) override;
    void InitProgress(const QString& message, int minimum, int maximum,
                      const QString& stepText) override;
    bool StepProgress(const QString& text) override;
    void StopProgress() override;

    std::vector<MessageRequest> Messages() const;
    std::vector<ChoiceRequest> Choices() const;
    std::vector<InputRequest> Inputs() const;
    // "Start <title>", "Init <message> <min>..<max>", "Step <text>", "Stop".
    QStringList ProgressEvents() const;

private:
    mutable std::mutex mutex_;
    std::deque<MessageAnswer> messageAnswers_;
    std::deque<int> choiceAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    int cancelAtStep_ = 0;
    int steps_ = 0;
    std::vector<MessageRequest> messages_;
    std::vector<ChoiceRequest> choices_;
    std::vector<InputRequest> inputs_;
    QStringList progressEvents_;
};

}  // namespace qox::ui
