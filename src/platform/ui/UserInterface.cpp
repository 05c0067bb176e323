#include "platform/ui/UserInterface.h"

#include <mutex>

#include "platform/ui/UnattendedUserInterface.h"

namespace qox::ui {

namespace {

std::mutex currentMutex;

std::shared_ptr<UserInterface>& Current() {
    static std::shared_ptr<UserInterface> current = std::make_shared<UnattendedUserInterface>();
    return current;
}

}  // namespace

int ModalResultOf(DialogButton button) {
    switch (button) {
        case DialogButton::Yes:
            return ModalResult::Yes;
        case DialogButton::No:
            return ModalResult::No;
        case DialogButton::Ok:
            return ModalResult::Ok;
        case DialogButton::Cancel:
            return ModalResult::Cancel;
        case DialogButton::Abort:
            return ModalResult::Abort;
        case DialogButton::Retry:
            return ModalResult::Retry;
        case DialogButton::Ignore:
            return ModalResult::Ignore;
        case DialogButton::All:
            return ModalResult::All;
        case DialogButton::NoToAll:
            return ModalResult::NoToAll;
        case DialogButton::YesToAll:
            return ModalResult::YesToAll;
        case DialogButton::Help:
            return ModalResult::Help;
        case DialogButton::Close:
            return ModalResult::Close;
    }
    return ModalResult::None;
}

int DefaultAnswer(const MessageRequest& request) {
    if (request.buttons.testFlag(request.defaultButton))
        return ModalResultOf(request.defaultButton);
    for (DialogButton button : {DialogButton::Ok, DialogButton::Yes, DialogButton::Retry}) {
        if (request.buttons.testFlag(button)) return ModalResultOf(button);
    }
    return ModalResult::Cancel;
}

std::shared_ptr<UserInterface> CurrentUserInterface() {
    std::lock_guard lock(currentMutex);
    return Current();
}

std::shared_ptr<UserInterface> SetUserInterface(std::shared_ptr<UserInterface> userInterface) {
    if (!userInterface) userInterface = std::make_shared<UnattendedUserInterface>();
    std::lock_guard lock(currentMutex);
    std::swap(Current(), userInterface);
    return userInterface;
}

}  // namespace qox::ui
