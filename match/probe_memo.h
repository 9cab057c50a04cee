#pragma once
// Answers of the board's standing probes, remembered by their exact inputs. The
// board never changes between loads and a probe is a pure function of the face
// data and its start point, so a figure or fixture that stands still gets the
// answer it got before without searching every face again.

#include <array>
#include <cstdint>

#include "base/vector_math.h"

namespace pemrok::baseball {

class ProbeMemo {
public:
    struct Answer {
        bool found = false;
        Vector3 point{};
        Vector3 normal{};
    };

    // Forgets everything (the board has changed).
    void Clear();
    // The answer remembered for this probe of this board object from exactly this
    // point (bit for bit), or null.
    const Answer* Find(std::int32_t object, Vector3 origin) const;
    // Keeps the answer, in place of whatever shared its slot.
    void Remember(std::int32_t object, Vector3 origin, const Answer& answer);

private:
    struct Entry {
        bool used = false;
        std::int32_t object = 0;
        std::uint32_t origin[3] = {};
        Answer answer;
    };
    // Room for every still figure and fixture of a match (two probes each) with
    // few collisions.
    static constexpr std::size_t kSlots = 256;

    static std::size_t Slot(std::int32_t object, const std::uint32_t (&origin)[3]);

    std::array<Entry, kSlots> entries_{};
};

}  // namespace pemrok::baseball
