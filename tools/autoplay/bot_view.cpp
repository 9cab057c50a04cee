#include "bot_view.h"

#include <cstdlib>

#include "match/baseball_scene.h"

namespace autoplay {
namespace {

std::string ReportText(const pemrok::game::StateReport& report, const std::string& name) {
    const std::string* json = report.Find(name);
    if (json == nullptr) return {};
    std::string text = *json;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

// The three numbers of a JSON array such as [1,2.5,-3].
pemrok::Vector3 ReportVector(const pemrok::game::StateReport& report, const std::string& name) {
    pemrok::Vector3 v;
    const std::string* json = report.Find(name);
    if (json == nullptr || json->size() < 2 || json->front() != '[') return v;
    const char* p = json->c_str() + 1;
    float* out[3] = {&v.x, &v.y, &v.z};
    for (float* component : out) {
        char* end = nullptr;
        *component = std::strtof(p, &end);
        if (end == p) break;
        p = *end == ',' ? end + 1 : end;
    }
    return v;
}

}  // namespace

double ReportNumber(const pemrok::game::StateReport& report, const std::string& name,
                    double fallback) {
    const std::string* json = report.Find(name);
    if (json == nullptr) return fallback;
    if (*json == "true") return 1;
    if (*json == "false") return 0;
    char* end = nullptr;
    const double value = std::strtod(json->c_str(), &end);
    return end == json->c_str() || *end != '\0' ? fallback : value;
}

BotView ReadBotView(const pemrok::game::StateReport& report, const pemrok::game::SceneBase* scene) {
    BotView view;
    view.scene = ReportText(report, "scene");
    view.starting = ReportNumber(report, "starting", 0) != 0;
    view.matchPhase = view.scene == "match" && report.Find("ball") != nullptr;
    if (view.scene == "winner")
        view.result = static_cast<std::int32_t>(ReportNumber(report, "result", 0));
    if (!view.matchPhase) return view;

    auto integer = [&](const char* name, std::int32_t fallback) {
        return static_cast<std::int32_t>(ReportNumber(report, name, fallback));
    };
    view.ball = integer("ball", -1);
    view.ballPosition = ReportVector(report, "ball_pos");
    view.ballSpeed = static_cast<float>(ReportNumber(report, "ball_speed", 0));
    view.batting = integer("batting", 2);
    view.strikes = integer("strikes", 0);
    view.balls = integer("balls", 0);
    view.outs = integer("outs", 0);
    view.announcement = integer("announcement", 0);
    view.result = integer("result", 0);
    view.placement = ReportNumber(report, "placement", 0) != 0;
    view.changePending = ReportNumber(report, "change_pending", 0) != 0;
    view.pitcherX = static_cast<float>(ReportNumber(report, "pitcher_x", 0));
    view.stance = integer("stance", 1);

    // The player sees the baskets on the screen; the same picture comes from the
    // match camera's matrix.
    const auto* match = dynamic_cast<const pemrok::baseball::BaseBall*>(scene);
    if (view.placement && match != nullptr) {
        const pemrok::Matrix4& screen = match->GetCamera().screen;
        for (const auto& basket : match->GetBaskets().baskets) {
            const pemrok::Vector4 p = pemrok::Vec3TransformPoint(basket->backBox.center, screen);
            if (p.w <= 0) {
                view.baskets.push_back({-1, -1});
            } else {
                view.baskets.push_back({p.x / p.w, p.y / p.w});
            }
        }
    }
    return view;
}

}  // namespace autoplay
