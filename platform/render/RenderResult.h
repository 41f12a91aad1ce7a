#pragma once
// RenderResult / RenderStatus: how the window and renderer report failures — a value with a
// message naming the function and the cause (SDL's or GL's words included), never an exception.

#include <string>
#include <utility>

namespace strike {

struct RenderStatus {
    std::string error; // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static RenderStatus success() { return {}; }
    static RenderStatus failure(std::string message) { return {std::move(message)}; }
};

template <class T> struct RenderResult {
    T value{};
    std::string error; // empty on success; then `value` holds the result

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static RenderResult success(T v) { return {std::move(v), {}}; }
    static RenderResult failure(std::string message) { return {T{}, std::move(message)}; }
};

} // namespace strike
