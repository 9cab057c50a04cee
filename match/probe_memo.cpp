/*
 * Keeps probe answers in a fixed table where each key has exactly one slot, so a lookup is one
 * hash and one comparison.
 */
#include "match/probe_memo.h"

#include <cstring>

namespace pemrok::baseball {
namespace {

// Compared as bits: two zeros of different sign are different inputs, which only
// costs a search.
void OriginBits(Vector3 origin, std::uint32_t (&bits)[3]) {
    const float values[3] = {origin.x, origin.y, origin.z};
    std::memcpy(bits, values, sizeof bits);
}

}  // namespace

void ProbeMemo::Clear() {
    entries_.fill(Entry{});
}

std::size_t ProbeMemo::Slot(std::int32_t object, const std::uint32_t (&origin)[3]) {
    // FNV-1a over the key's words.
    std::uint32_t hash = 2166136261u;
    for (std::uint32_t word :
         {static_cast<std::uint32_t>(object), origin[0], origin[1], origin[2]}) {
        hash = (hash ^ word) * 16777619u;
    }
    // Folds the high half into the low one, because the remainder by 256 keeps just the lowest 8
    // bits.
    return (hash ^ (hash >> 16)) % kSlots;
}

const ProbeMemo::Answer* ProbeMemo::Find(std::int32_t object, Vector3 origin) const {
    std::uint32_t bits[3];
    OriginBits(origin, bits);
    const Entry& entry = entries_[Slot(object, bits)];
    // Different keys can share a slot, so the whole key is compared; the used flag keeps a blank
    // entry from matching object 0 at the origin.
    if (!entry.used || entry.object != object ||
        std::memcmp(entry.origin, bits, sizeof bits) != 0) {
        return nullptr;
    }
    // Points into the table, so a later Remember on this slot or a Clear changes it.
    return &entry.answer;
}

void ProbeMemo::Remember(std::int32_t object, Vector3 origin, const Answer& answer) {
    std::uint32_t bits[3];
    OriginBits(origin, bits);
    Entry& entry = entries_[Slot(object, bits)];
    entry.used = true;
    entry.object = object;
    std::memcpy(entry.origin, bits, sizeof bits);
    entry.answer = answer;
}

}  // namespace pemrok::baseball
