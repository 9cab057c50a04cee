#include "app/input.h"

#include "app/exception.h"
#include "app/mouse_wheel_event.h"

namespace pemrok::input {

// Left cluster for side 1, the mirrored right cluster for side 2, both Ctrl keys,
// then the keys of the screens between matches: Enter (bit 27), Space and Esc.
const std::uint8_t kGameKeyList[31] = {
    'Q',         '1',          '2',     '3',       '4',         '5',         'W',
    'A',         'S',          'D',     'Z',       'X',         'C',         '0',
    kVkOemMinus, kVkOem7,      kVkOem5, kVkBack,   kVkOem3,     kVkOemPlus,  kVkOem1,
    kVkOem6,     kVkOemPeriod, kVkOem2, kVkOem102, kVkLControl, kVkRControl, kVkReturn,
    kVkSpace,    kVkEscape,    0,
};

void SetKeys(KeyConfig& keys, const std::uint8_t* list) {
    for (std::uint8_t& code : keys.codes) code = 0;
    for (int i = 0; i < 32; ++i) {
        if (list[i] == 0) return;
        keys.codes[i] = list[i];
    }
    // The list must end with a 0 inside its 32 bytes.
    system::Throw("キーコンフィグが多すぎます");
}

void PollKeys(KeyConfig& keys, const IInputSource& source) {
    const std::uint32_t old = keys.held;
    std::uint32_t now = 0;
    for (int i = 0; i < 32 && keys.codes[i] != 0; ++i) {
        if (source.IsKeyDown(keys.codes[i])) now |= 1u << i;
    }
    keys.held = now;
    keys.pressed = now & ~old;
    keys.released = old & ~now;
}

void PollMouse(MouseState& mouse, const IInputSource& source) {
    source.CursorPosition(mouse.x, mouse.y);
    const std::uint32_t old = mouse.held;
    std::uint32_t now = 0;
    if (source.IsKeyDown(kVkLButton)) now |= kMouseLeft;
    if (source.IsKeyDown(kVkMButton)) now |= kMouseMiddle;
    if (source.IsKeyDown(kVkRButton)) now |= kMouseRight;
    mouse.held = now;
    mouse.pressed = now & ~old;
    mouse.released = old & ~now;
}

void UpdateMousePick(MouseState& mouse, Vector3 eye, const Matrix4& screenMatrix) {
    Matrix4 inverse;
    MatrixInverse(screenMatrix, inverse);
    const Vector4 p = Vec3TransformPoint(Vector3{mouse.x, mouse.y, 0.0f}, inverse);
    mouse.prevWorldPoint = mouse.worldPoint;
    const float r = 1.0f / p.w;
    mouse.worldPoint = Vector3{p.x * r, p.y * r, p.z * r};
    const Vector3 d = mouse.worldPoint - eye;
    mouse.rayDir = d * (1.0f / Vec3Length(d));
}

std::int32_t MouseWheelEvent::HandleMessage(system::Window&, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t) {
    if (message == system::kWmMouseWheel) {
        const auto delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFFu);
        mouse_->wheel = static_cast<std::int16_t>(delta / 120);
    }
    return 0;
}

}  // namespace pemrok::input
