#pragma once
// The small pulsing diamond that shows the occupied bases, on the side of the
// screen away from the batter.

namespace pemrok::graphics {
class IRender;
}

namespace pemrok::baseball {

struct Bat;
struct PlayerGroup;

void DrawBaseDiagram(PlayerGroup& group, graphics::IRender& renderer, const Bat& bat);
// One step of the pulse: the alpha climbs to full, falls to nothing, and again.
void PulseBaseDiagram(PlayerGroup& group);

}  // namespace pemrok::baseball
