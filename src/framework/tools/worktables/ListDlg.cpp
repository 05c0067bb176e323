#include "framework/tools/worktables/ListDlg.h"

#include "platform/ui/UserInterface.h"

#include <algorithm>

namespace qox::tools {
namespace {

std::function<void(const TQormListDlg&)>& Observer() {
    static std::function<void(const TQormListDlg&)> observer;
    return observer;
}

}  // namespace

void SetListDlgObserver(std::function<void(const TQormListDlg&)> observer) {
    Observer() = std::move(observer);
}

void TQormListDlg::Add(const QString& text, const QVariant& object, bool bold) {
    Items.push_back({text, object, bold});
}

void TQormListDlg::Del(int index) {
    if (index >= 0 && index < GetCount()) Items.erase(Items.begin() + index);
}

int TQormListDlg::Execute() {
    if (WantSort)
        std::stable_sort(Items.begin(), Items.end(),
                         [](const Item& a, const Item& b) { return a.text < b.text; });
    if (Observer()) Observer()(*this);
    auto ask = [this] {
        ui::ChoiceRequest request;
        request.caption = Title.isEmpty() ? Caption : Title + " - " + Caption;
        for (const Item& item : Items) request.options << item.text;
        request.offered = SelectedIndex;
        return ui::CurrentUserInterface()->Choose(request);
    };
    if (!MultiSelect) {
        const int chosen = ask();
        if (chosen >= 0 && chosen < GetCount()) {
            SelectedIndex = chosen;
            return chosen;
        }
        return -1;
    }
    int last = -1;
    while (GetCount() > 0) {
        const int chosen = ask();
        if (chosen < 0 || chosen >= GetCount()) break;
        last = SelectedIndex = chosen;
        if (OnItemSelect) OnItemSelect(chosen);
    }
    return last;
}

}  // namespace qox::tools
