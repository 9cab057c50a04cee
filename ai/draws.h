#pragma once
// A planner's own random numbers: the choices and errors of one computer or bot,
// apart from the game's. Each call draws from the generator in a fixed way, so the
// same seed and the same calls give the same play.

#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace pemrok::ai {

class Draws {
public:
    explicit Draws(std::uint32_t seed) : engine_(seed) {}

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }
    float UniformReal(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(engine_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    float Normal(float mean, float sd) {
        return std::normal_distribution<float>(mean, sd)(engine_);
    }
    // An index into `weights`, each as likely as its weight.
    int Weighted(const int (&weights)[5]) {
        return std::discrete_distribution<int>(std::begin(weights), std::end(weights))(engine_);
    }

    // The generator's standard text form: exact, and the same for equal generators.
    std::string Text() const {
        std::ostringstream text;
        text << engine_;
        return text.str();
    }
    void FromText(const std::string& text) {
        std::istringstream in(text);
        in >> engine_;
    }

private:
    std::mt19937 engine_;
};

}  // namespace pemrok::ai
