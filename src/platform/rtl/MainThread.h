// Runs work in the application's main thread and waits for it: the way server
// workers hand jobs, alerts and log lines to the main thread, so those never run beside each
// other. Works with the event loop of a QCoreApplication or QApplication; called from the main
// thread it runs at once. An exception of the work is raised again in the calling thread.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace qox::rtl {

// Throws qox::Error when the main thread stops taking work (the application is closing).
void RunInMainThread(const std::function<void()>& work);

template <class Work>
auto RunInMainThreadWithResult(Work&& work) -> std::invoke_result_t<Work&> {
    using Result = std::invoke_result_t<Work&>;
    std::optional<Result> result;
    RunInMainThread([&] { result.emplace(work()); });
    return std::move(*result);
}

bool IsMainThread();

}  // namespace qox::rtl
