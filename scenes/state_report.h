#pragma once
// A frame's observable state as named JSON values, in the order they were added.
// Scenes add their fields; the headless driver logs the whole as one JSON object.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace pemrok::game {

class StateReport {
public:
    // `json` is the value's JSON text; a field added again replaces the earlier value.
    void AddJson(const std::string& name, std::string json) {
        for (auto& field : fields_) {
            if (field.first == name) {
                field.second = std::move(json);
                return;
            }
        }
        fields_.emplace_back(name, std::move(json));
    }
    void AddInt(const std::string& name, std::int64_t value) {
        AddJson(name, std::to_string(value));
    }
    void AddFloat(const std::string& name, float value) { AddJson(name, FloatText(value)); }
    void AddFloats(const std::string& name, std::initializer_list<float> values) {
        std::string json = "[";
        for (float value : values) {
            if (json.size() > 1) json += ',';
            json += FloatText(value);
        }
        AddJson(name, json + "]");
    }
    void AddBool(const std::string& name, bool value) { AddJson(name, value ? "true" : "false"); }
    void AddNull(const std::string& name) { AddJson(name, "null"); }
    // Plain text (no control characters are expected); quotes and backslashes escaped.
    void AddString(const std::string& name, const std::string& value) {
        std::string json = "\"";
        for (char c : value) {
            if (c == '"' || c == '\\') json += '\\';
            json += c;
        }
        AddJson(name, json + "\"");
    }

    // The JSON text of a field, or null when the field is absent.
    const std::string* Find(const std::string& name) const {
        for (const auto& field : fields_) {
            if (field.first == name) return &field.second;
        }
        return nullptr;
    }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

    // One line: {"name":value,...}
    std::string ToJson() const {
        std::string json = "{";
        for (const auto& field : fields_) {
            if (json.size() > 1) json += ',';
            json += '"' + field.first + "\":" + field.second;
        }
        return json + "}";
    }

private:
    // Enough digits to tell any two floats apart.
    static std::string FloatText(float value) {
        if (!std::isfinite(value)) return "null";
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        return text;
    }

    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace pemrok::game
