#include "base/match_choice.h"

namespace pemrok::game {

const char* CpuLevelName(std::int32_t level) {
    switch (level) {
        case kCpuEasy:
            return "easy";
        case kCpuNormal:
            return "normal";
        case kCpuStrong:
            return "strong";
        default:
            return "";
    }
}

}  // namespace pemrok::game
