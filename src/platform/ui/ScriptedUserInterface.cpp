#include "platform/ui/ScriptedUserInterface.h"

#include "platform/rtl/Exceptions.h"

namespace qox::ui {

void ScriptedUserInterface::AnswerMessage(int modalResult, bool dontShowAgain) {
    std::lock_guard lock(mutex_);
    messageAnswers_.push_back({modalResult, dontShowAgain});
}

void ScriptedUserInterface::AnswerChoice(int index) {
    std::lock_guard lock(mutex_);
    choiceAnswers_.push_back(index);
}

void ScriptedUserInterface::AnswerInput(std::optional<QString> text) {
    std::lock_guard lock(mutex_);
    inputAnswers_.push_back(std::move(text));
}

void ScriptedUserInterface::CancelProgressAtStep(int step) {
    std::lock_guard lock(mutex_);
    cancelAtStep_ = step;
}

int ScriptedUserInterface::ShowMessage(const MessageRequest& request) {
    return AskMessage(request).modalResult;
}

MessageAnswer ScriptedUserInterface::AskMessage(const MessageRequest& request) {
    std::lock_guard lock(mutex_);
    messages_.push_back(request);
    if (request.automaticAnswer) return {*request.automaticAnswer, false};
    if (messageAnswers_.empty()) throw Error(QStringLiteral("Unexpected message: ") + request.text);
    const MessageAnswer answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    return answer;
}

int ScriptedUserInterface::Choose(const ChoiceRequest& request) {
    std::lock_guard lock(mutex_);
    choices_.push_back(request);
    if (choiceAnswers_.empty())
        throw Error(QStringLiteral("Unexpected choice: ") + request.caption);
    const int answer = choiceAnswers_.front();
    choiceAnswers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedUserInterface::InputString(const InputRequest& request) {
    std::lock_guard lock(mutex_);
    inputs_.push_back(request);
    if (inputAnswers_.empty()) throw Error(QStringLiteral("Unexpected input: ") + request.prompt);
    std::optional<QString> answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    return answer;
}

void ScriptedUserInterface::StartProgress(const QString& title, bool) {
    std::lock_guard lock(mutex_);
    steps_ = 0;
    progressEvents_ << QStringLiteral("Start ") + title;
}

void ScriptedUserInterface::InitProgress(const QString& message, int minimum, int maximum,
                                         const QString&) {
    std::lock_guard lock(mutex_);
    progressEvents_ << QStringLiteral("Init %1 %2..%3").arg(message).arg(minimum).arg(maximum);
}

bool ScriptedUserInterface::StepProgress(const QString& text) {
    std::lock_guard lock(mutex_);
    progressEvents_ << QStringLiteral("Step ") + text;
    ++steps_;
    return cancelAtStep_ <= 0 || steps_ < cancelAtStep_;
}

void ScriptedUserInterface::StopProgress() {
    std::lock_guard lock(mutex_);
    progressEvents_ << QStringLiteral("Stop");
}

std::vector<MessageRequest> ScriptedUserInterface::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<ChoiceRequest> ScriptedUserInterface::Choices() const {
    std::lock_guard lock(mutex_);
    return choices_;
}

std::vector<InputRequest> ScriptedUserInterface::Inputs() const {
    std::lock_guard lock(mutex_);
    return inputs_;
}

QStringList ScriptedUserInterface::ProgressEvents() const {
    std::lock_guard lock(mutex_);
    return progressEvents_;
}

}  // namespace qox::ui
