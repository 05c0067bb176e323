#include "framework/db/FormLinks.h"

#include "platform/rtl/Guarded.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace qox::db {
namespace {

rtl::Guarded<SearchFormFactory> searchFormFactory;
std::mutex guard;  // the open forms
std::vector<std::unique_ptr<EditFormLink>> openForms;

}  // namespace

void SetSearchFormFactory(SearchFormFactory factory) {
    searchFormFactory.Set(std::move(factory));
}

SearchFormFactory GetSearchFormFactory() {
    return searchFormFactory.Get();
}

EditFormLink& KeepOpenForm(std::unique_ptr<EditFormLink> form) {
    std::lock_guard lock(guard);
    openForms.push_back(std::move(form));
    return *openForms.back();
}

void FreeOpenForm(EditFormLink* form) {
    std::unique_ptr<EditFormLink> freed;
    {
        std::lock_guard lock(guard);
        auto it = std::find_if(openForms.begin(), openForms.end(),
                               [&](const auto& f) { return f.get() == form; });
        if (it == openForms.end()) return;
        freed = std::move(*it);
        openForms.erase(it);
    }
}

int OpenFormCount() {
    std::lock_guard lock(guard);
    return int(openForms.size());
}

}  // namespace qox::db
