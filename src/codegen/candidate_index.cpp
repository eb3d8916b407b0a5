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

struct Slot {
    RegCandidate* candidate;  // null: empty
    int32_t kind;             // the node kind, or ANY_LOAD
    uint32_t hash;
};

std::vector<Slot> slots(INITIAL_CAPACITY);
size_t filled;

uint32_t mix(uint32_t kind, uint32_t value) {
    uint32_t h = kind * 0x9e3779b1u ^ value;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}

uint32_t hash_text(const char* text) {
    uint32_t h = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; p++)
        h = (h ^ *p) * 16777619u;
    return h;
}

bool is_frame_load(const ExprNode* node) {
    return is_lvalue(node) && node->left && node->left->kind == EX_FRAME_ADDRESS;
}

// The key of a node that can be a candidate; false for any other node.
bool key_of(const ExprNode* node, int32_t* kind, uint32_t* hash) {
    if (!node) return false;
    switch (node->kind) {
    case EX_CONSTANT:
    case EX_LABEL_ADDRESS:
    case EX_FRAME_ADDRESS:
        *hash = mix(node->kind, static_cast<uint32_t>(node_value(node)));
        break;
    case EX_NAME_ADDRESS:
        *hash = mix(node->kind, hash_text(node->name));
        break;
    default:
        if (!is_frame_load(node)) return false;
        *hash = mix(node->kind, static_cast<uint32_t>(node_value(node->left)));
        break;
    }
    *kind = node->kind;
    return true;
}

bool matches(const Slot& slot, int32_t kind, uint32_t hash, const ExprNode* node, int32_t offset) {
    if (slot.kind != kind || slot.hash != hash) return false;
    if (kind == ANY_LOAD) return node_value(slot.candidate->expr->left) == offset;
    return equal_expr(slot.candidate->expr, node);
}

Slot* find_slot(int32_t kind, uint32_t hash, const ExprNode* node, int32_t offset) {
    size_t mask = slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots[at];
        if (!slot.candidate || matches(slot, kind, hash, node, offset)) return &slot;
    }
}

void grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    size_t mask = slots.size() - 1;
    for (const Slot& s : old) {
        if (!s.candidate) continue;
        size_t at = s.hash & mask;
        while (slots[at].candidate) at = (at + 1) & mask;
        slots[at] = s;
    }
}

void put(int32_t kind, uint32_t hash, RegCandidate* candidate, const ExprNode* node, int32_t offset) {
    if ((filled + 1) * 2 > slots.size()) grow();
    Slot* slot = find_slot(kind, hash, node, offset);
    if (!slot->candidate) filled++;
    *slot = Slot{candidate, kind, hash};
}

}  // namespace

void clear_candidate_index() {
    if (slots.size() > SHRINK_ABOVE)
        std::vector<Slot>(INITIAL_CAPACITY).swap(slots);
    else
        std::fill(slots.begin(), slots.end(), Slot{});
    filled = 0;
}

RegCandidate* indexed_candidate(const ExprNode* node) {
    int32_t kind;
    uint32_t hash;
    if (!key_of(node, &kind, &hash)) return nullptr;
    return find_slot(kind, hash, node, 0)->candidate;
}

void index_candidate(RegCandidate* candidate) {
    const ExprNode* node = candidate->expr;
    int32_t kind;
    uint32_t hash;
    if (!key_of(node, &kind, &hash)) return;
    put(kind, hash, candidate, node, 0);
    if (is_frame_load(node)) {
        int32_t offset = node_value(node->left);
        put(ANY_LOAD, mix(ANY_LOAD, static_cast<uint32_t>(offset)), candidate, nullptr, offset);
    }
}

RegCandidate* newest_load_of(int32_t offset) {
    return find_slot(ANY_LOAD, mix(ANY_LOAD, static_cast<uint32_t>(offset)), nullptr, offset)->candidate;
}
