/*
 * Runs work on one process-wide pool of three threads, made by the first Post.
 */
#include "engine/base/Workers.h"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

namespace Engine {
namespace {

constexpr size_t kThreadCount = 3;

} // namespace

void Workers::Post(std::function<void()> work) {
    static asio::thread_pool s_Pool(kThreadCount);
    asio::post(s_Pool, std::move(work));
}

} // namespace Engine
