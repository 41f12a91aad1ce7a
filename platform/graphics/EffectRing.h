#pragma once
// EffectRing<T, N>: a fixed-capacity ring of short-lived visual effects. Adding to a full ring
// replaces the oldest entry, so a burst of shots never allocates and never grows. Entries are kept
// oldest first. T needs `float start` and `float duration` (scaled seconds).

#include <array>
#include <cstddef>

namespace strike {

template <class T, std::size_t N> class EffectRing {
public:
    static constexpr std::size_t capacity() { return N; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // i-th live entry, 0 = oldest.
    const T& operator[](std::size_t i) const { return items_[(head_ + i) % N]; }

    void push(const T& item) {
        if (count_ == N) {
            items_[head_] = item;
            head_ = (head_ + 1) % N;
            return;
        }
        items_[(head_ + count_) % N] = item;
        ++count_;
    }

    // Drops every entry whose lifetime has run out at scaled time `now`, keeping the order.
    void expire(float now) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const T& item = items_[(head_ + i) % N];
            if (now >= item.start + item.duration) continue;
            if (kept != i) items_[(head_ + kept) % N] = item;
            ++kept;
        }
        count_ = kept;
    }

    void clear() {
        count_ = 0;
        head_ = 0;
    }

private:
    std::array<T, N> items_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

} // namespace strike
