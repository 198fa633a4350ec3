#pragma once

#include <functional>
#include <future>

/// The engine's pool of worker threads, for work that would hold up a frame. Work must not touch a Ref.
namespace Engine::Workers {

/// `work` must not throw.
void Post(std::function<void()> work);

/// The future gives the result, or throws the failure. Dropping it does not wait.
template <class Work> auto Run(Work work) {
    const auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work&>()>>(std::move(work));
    auto result = task->get_future();
    Post([task] { (*task)(); });
    return result;
}

template <class T> bool IsReady(const std::future<T>& result) {
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace Engine::Workers
