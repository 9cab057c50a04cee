#pragma once
// The application object: the first one constructed is the one the entry point runs.

#include <cstdint>

namespace pemrok::system {

class Application {
public:
    virtual std::int32_t Run() = 0;
    // The registered application, or null when none has been constructed.
    static Application* Registered() { return registered_; }

protected:
    Application() {
        if (registered_ == nullptr) registered_ = this;
    }
    // Never destroyed through this base.
    ~Application() = default;

private:
    static inline Application* registered_ = nullptr;
};

}  // namespace pemrok::system
