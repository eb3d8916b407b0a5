// The places of the kept bodies (inline_calls.cpp) by a key, a function's
// name or its static label: open addressing on a hash of the key, the
// table doubled before it is half full. No node is allocated per key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

template <typename Key>
class BodyIndex {
public:
    // The place noted for the key, or null.
    const std::size_t* find(Key key) const {
        if (slots.empty()) return nullptr;
        std::size_t mask = slots.size() - 1;
        for (std::size_t i = start(key, mask);; i = (i + 1) & mask) {
            if (slots[i].place == NONE) return nullptr;
            if (slots[i].key == key) return &slots[i].place;
        }
    }
    // Notes the place of the key (in place of an older one).
    void put(Key key, std::size_t place) {
        if (2 * (used + 1) > slots.size()) grow();
        std::size_t mask = slots.size() - 1;
        for (std::size_t i = start(key, mask);; i = (i + 1) & mask) {
            if (slots[i].place == NONE) {
                slots[i] = Slot{key, place};
                used++;
                return;
            }
            if (slots[i].key == key) {
                slots[i].place = place;
                return;
            }
        }
    }
    void clear() {
        slots.clear();
        used = 0;
    }

private:
    static constexpr std::size_t NONE = SIZE_MAX;   // a free slot
    struct Slot {
        Key key;
        std::size_t place;
    };
    std::vector<Slot> slots;   // a power of two of them, or none
    std::size_t used = 0;

    static uint64_t hash(std::string_view name) {
        uint64_t h = 14695981039346656037ull;
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return h;
    }
    static uint64_t hash(int label) { return static_cast<uint64_t>(static_cast<uint32_t>(label)) * 0x9e3779b97f4a7c15ull; }
    static std::size_t start(Key key, std::size_t mask) {
        uint64_t h = hash(key);
        return static_cast<std::size_t>(h ^ (h >> 32)) & mask;
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots);
        slots.assign(old.empty() ? 64 : 2 * old.size(), Slot{Key{}, NONE});
        used = 0;
        for (const Slot& s : old)
            if (s.place != NONE) put(s.key, s.place);
    }
};
