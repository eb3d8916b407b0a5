// Candidate index: open addressing over (kind, value) keys. A load of a
// frame address is entered twice: under its own width, and under a key
// shared by all widths that always names the load made last, since new
// candidates go to the front of the list.
#include "codegen/candidate_index.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t ANY_LOAD = -1;
constexpr size_t INITIAL_CAPACITY = 64;
constexpr size_t SHRINK_ABOVE = 4096;

// A slot answers without looking at the candidate's tree: a constant, a
// label or frame address and a load of a frame address are the pair
// (kind, value) (the value of a load is its frame offset); only a name
// needs its text compared.
struct Slot {
    RegCandidate* candidate;  // null: empty
    uint64_t tag;             // the kind (or ANY_LOAD) and the hash, see tag_of
    int32_t value;            // the value or frame offset; unused for names
    const char* name;         // EX_NAME_ADDRESS: the name
};

// Kind and hash in one word, stored and compared whole (a compare of two
// halves stored apart would wait for both stores).
inline uint64_t tag_of(int32_t kind, uint32_t hash) {
    return static_cast<uint64_t>(static_cast<uint32_t>(kind)) | static_cast<uint64_t>(hash) << 32;
}

std::vector<Slot> slot_store(INITIAL_CAPACITY);
Slot* slots = slot_store.data();
size_t mask = INITIAL_CAPACITY - 1;
size_t filled;

// Few dependent steps: the lookup waits for this before it touches the
// table. The high bits are folded down, for the table is indexed by the
// low ones.
inline uint32_t mix(uint32_t kind, uint32_t value) {
    uint32_t h = (kind * 0x9e3779b1u ^ value) * 0x85ebca6bu;
    return h ^ (h >> 15);
}

uint32_t hash_text(const char* text) {
    uint32_t h = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; p++)
        h = (h ^ *p) * 16777619u;
    return h;
}

inline bool is_frame_load(const ExprNode* node) {
    return is_lvalue(node) && node->left && node->left->kind == EX_FRAME_ADDRESS;
}

// What a slot is compared with: the node's key.
struct Key {
    int32_t kind;
    uint32_t hash;
    int32_t value;
    const char* name;
};

// The key of a node that can be a candidate; false for any other node.
inline bool key_of(const ExprNode* node, Key* key) {
    if (!node) return false;
    switch (node->kind) {
    case EX_CONSTANT:
    case EX_LABEL_ADDRESS:
    case EX_FRAME_ADDRESS:
        key->value = node_value(node);
        key->hash = mix(node->kind, static_cast<uint32_t>(key->value));
        key->name = nullptr;
        break;
    case EX_NAME_ADDRESS:
        key->value = 0;
        key->name = node->name;
        key->hash = mix(node->kind, hash_text(node->name));
        break;
    default:
        if (!is_frame_load(node)) return false;
        key->value = node_value(node->left);
        key->hash = mix(node->kind, static_cast<uint32_t>(key->value));
        key->name = nullptr;
        break;
    }
    key->kind = node->kind;
    return true;
}

inline Key any_load_key(int32_t offset) {
    return Key{ANY_LOAD, mix(ANY_LOAD, static_cast<uint32_t>(offset)), offset, nullptr};
}

// Names are equal as equal_expr finds them: the same pointer, or two
// texts that compare equal.
inline bool same_name(const char* a, const char* b) {
    return a == b || (a && b && strcmp(a, b) == 0);
}

inline bool matches(const Slot& slot, const Key& key) {
    if (slot.tag != tag_of(key.kind, key.hash)) return false;
    if (key.kind == EX_NAME_ADDRESS) return same_name(slot.name, key.name);
    return slot.value == key.value;
}

inline Slot* find_slot(const Key& key) {
    for (size_t at = key.hash & mask;; at = (at + 1) & mask) {
        Slot* slot = &slots[at];
        if (!slot->candidate || matches(*slot, key)) return slot;
    }
}

void use_store(size_t capacity) {
    std::vector<Slot>(capacity).swap(slot_store);
    slots = slot_store.data();
    mask = capacity - 1;
}

void grow() {
    std::vector<Slot> old(slot_store.size() * 2);
    old.swap(slot_store);
    slots = slot_store.data();
    mask = slot_store.size() - 1;
    for (const Slot& s : old) {
        if (!s.candidate) continue;
        size_t at = static_cast<uint32_t>(s.tag >> 32) & mask;
        while (slots[at].candidate) at = (at + 1) & mask;
        slots[at] = s;
    }
}

void put(const Key& key, RegCandidate* candidate) {
    if ((filled + 1) * 2 > slot_store.size()) grow();
    Slot* slot = find_slot(key);
    if (!slot->candidate) filled++;
    *slot = Slot{candidate, tag_of(key.kind, key.hash), key.value, key.name};
}

// The commonest keys skip the hash: constants of a byte's range and the
// loads of frame offsets near the frame pointer are looked up directly in
// arrays. An entry is valid only for the function whose pass made it
// (its generation), so the arrays are never cleared.
constexpr int32_t NEAR_CONSTANT = 128;   // constants from -128 to 127
constexpr int32_t NEAR_OFFSET = 512;     // frame offsets from -512 to 511
constexpr int LOAD_WIDTHS = EX_LOAD_LONG - EX_LOAD_BYTE + 1;

struct DirectEntry {
    uint32_t generation;
    RegCandidate* candidate;
};

uint32_t generation;
DirectEntry near_constants[2 * NEAR_CONSTANT];
DirectEntry near_loads[LOAD_WIDTHS][2 * NEAR_OFFSET];
DirectEntry newest_near_loads[2 * NEAR_OFFSET];  // of any width

// The direct entry of a node's key, or null when the key goes to the hash.
DirectEntry* direct_entry(const ExprNode* node) {
    if (!node) return nullptr;
    int kind = node->kind;
    if (kind == EX_CONSTANT) {
        int32_t v = node_value(node);
        return v >= -NEAR_CONSTANT && v < NEAR_CONSTANT ? &near_constants[v + NEAR_CONSTANT] : nullptr;
    }
    if (kind >= EX_LOAD_BYTE && kind <= EX_LOAD_LONG && node->left && node->left->kind == EX_FRAME_ADDRESS) {
        int32_t offset = node_value(node->left);
        if (offset >= -NEAR_OFFSET && offset < NEAR_OFFSET)
            return &near_loads[kind - EX_LOAD_BYTE][offset + NEAR_OFFSET];
    }
    return nullptr;
}

inline RegCandidate* valid(const DirectEntry& entry) {
    return entry.generation == generation ? entry.candidate : nullptr;
}

inline void set(DirectEntry& entry, RegCandidate* candidate) {
    entry.generation = generation;
    entry.candidate = candidate;
}

}  // namespace

void clear_candidate_index() {
    if (slot_store.size() > SHRINK_ABOVE)
        use_store(INITIAL_CAPACITY);
    else
        std::fill(slot_store.begin(), slot_store.end(), Slot{});
    filled = 0;
    if (++generation == 0) {
        // After 2^32 functions the old generations would come back.
        for (DirectEntry& e : near_constants) e = DirectEntry{};
        for (auto& width : near_loads)
            for (DirectEntry& e : width) e = DirectEntry{};
        for (DirectEntry& e : newest_near_loads) e = DirectEntry{};
        generation = 1;
    }
}

RegCandidate* indexed_candidate(const ExprNode* node) {
    if (DirectEntry* entry = direct_entry(node)) return valid(*entry);
    Key key;
    if (!key_of(node, &key)) return nullptr;
    return find_slot(key)->candidate;
}

void index_candidate(RegCandidate* candidate) {
    const ExprNode* node = candidate->expr;
    if (DirectEntry* entry = direct_entry(node)) {
        set(*entry, candidate);
    } else {
        Key key;
        if (!key_of(node, &key)) return;
        put(key, candidate);
    }
    if (is_frame_load(node)) {
        int32_t offset = node_value(node->left);
        if (offset >= -NEAR_OFFSET && offset < NEAR_OFFSET)
            set(newest_near_loads[offset + NEAR_OFFSET], candidate);
        else
            put(any_load_key(offset), candidate);
    }
}

RegCandidate* newest_load_of(int32_t offset) {
    if (offset >= -NEAR_OFFSET && offset < NEAR_OFFSET) return valid(newest_near_loads[offset + NEAR_OFFSET]);
    return find_slot(any_load_key(offset))->candidate;
}
