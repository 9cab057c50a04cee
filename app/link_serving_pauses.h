#pragma once
// The pauses between the loads of the match scene, in a network match: the loading
// runs on the thread that serves the link, and a machine that loads slowly (a busy
// one) would otherwise leave the link unserved for seconds, until the peer took it for
// gone. Each pause lasts as long as the match asks and serves the link meanwhile.

#include <functional>

#include "match/baseball_scene.h"

namespace pemrok {

class LinkServingPauses final : public baseball::ILoadPauses {
public:
    explicit LinkServingPauses(std::function<void()> serve) : serve_(std::move(serve)) {}
    void Pause(std::int32_t milliseconds) override;

private:
    std::function<void()> serve_;
};

}  // namespace pemrok
