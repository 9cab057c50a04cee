/*
 * Turns a command line into values held by a CLI11 app, and any bad line into a UsageError.
 * PrepareApp sets the policy and help layout, the checks are attached to the caller's options, and
 * ParseArguments then rewrites the arguments, lets CLI11 parse them and looks at what was left
 * over. A check accepts by returning an empty string; other text is the refusal, which CLI11
 * throws as a ParseError and ParseArguments passes on. PrepareApp has to run before the options
 * are added, because CLI11 copies the defaults into each option as it is created.
 */
#include "app/option_parsing.h"

#include <algorithm>
#include <set>
#include <vector>

#include "base/port_number.h"

namespace pemrok::system {

namespace {

class Layout : public CLI::Formatter {
public:
    explicit Layout(std::string usageLine) : usageLine_(std::move(usageLine)) { column_width(25); }

    // The description follows the usage line (make_help asks for it first).
    std::string make_description(const CLI::App*) const override { return ""; }

    std::string make_usage(const CLI::App* app, std::string) const override {
        std::string text = usageLine_ + "\n";
        if (!app->get_description().empty()) text += app->get_description() + "\n";
        return text;
    }

    // The value's name only; what the option needs and excludes follows its text.
    std::string make_option_opts(const CLI::Option* option) const override {
        const std::string value = option->get_type_name();
        return value.empty() ? "" : " " + value;
    }

    std::string make_option_desc(const CLI::Option* option) const override {
        std::string text = option->get_description();
        // The sets are ordered by pointer, so the names are sorted to keep the help text the same
        // from run to run.
        const auto names = [](const std::set<CLI::Option*>& options) {
            std::vector<std::string> list;
            for (const CLI::Option* other : options) list.push_back(other->get_name());
            std::sort(list.begin(), list.end());
            std::string joined;
            for (const std::string& name : list) joined += " " + name;
            return joined;
        };
        if (!option->get_needs().empty()) text += "\n(needs" + names(option->get_needs()) + ")";
        if (!option->get_excludes().empty()) {
            text += "\n(not with" + names(option->get_excludes()) + ")";
        }
        return text;
    }

private:
    std::string usageLine_;
};

}  // namespace

std::string NotAPort(std::string_view text) {
    return "\"" + std::string(text) + "\" is not a port (1 to 65535)";
}

CLI::Validator PortCheck() {
    return CLI::Validator(
        [](std::string& text) { return PortNumber(text) ? std::string() : NotAPort(text); }, "");
}

CLI::Validator WholeNumberCheck(std::int64_t least, std::int64_t most, Refusal refusal) {
    return CLI::Validator(
        [=](std::string& text) {
            // Few enough digits to read exactly.
            const bool digits =
                !text.empty() && text.size() <= 18 &&
                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            // Text that isn't plain digits becomes least - 1 and so fails the range test below:
            // with least 0, "-1" and "" both give -1. `least` must therefore be above the smallest
            // int64. Eighteen digits always fit in int64, so stoll can't throw.
            const std::int64_t value = digits ? std::stoll(text) : least - 1;
            if (value >= least && value <= most) return std::string();
            return refusal(text);
        },
        "");
}

CLI::Validator WordCheck(std::initializer_list<std::string> words) {
    const std::vector<std::string> allowed(words);
    std::string list;
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        // For three words the separators are ", " and then " or ", giving "A, B or C".
        if (i > 0) list += i + 1 == allowed.size() ? " or " : ", ";
        list += allowed[i];
    }
    return CLI::Validator(
        [=](std::string& text) {
            if (std::find(allowed.begin(), allowed.end(), text) != allowed.end())
                return std::string();
            return list + ", not \"" + text + "\"";
        },
        "");
}

std::shared_ptr<CLI::Formatter> UsageFormatter(std::string usageLine) {
    return std::make_shared<Layout>(std::move(usageLine));
}

void PrepareApp(CLI::App& app, std::string usageLine) {
    app.set_help_flag();
    // Leftover arguments go to remaining() instead of making CLI11 throw, so ParseArguments can
    // word their refusal itself.
    app.allow_extras();
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.formatter(UsageFormatter(std::move(usageLine)));
}

void ParseArguments(CLI::App& app, std::span<const std::string_view> arguments) {
    // CLI11 reads its arguments from the back of the vector.
    std::vector<std::string> reversed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument(arguments[i]);
        const std::size_t equals = argument.find('=');
        if (argument.starts_with("--") && equals != std::string::npos) {
            const std::string name = argument.substr(0, equals);
            const CLI::Option* option = app.get_option_no_throw(name);
            // A maximum of 0 values marks a flag. CLI11 itself would accept a value such as
            // "--flag=false", so it is refused here. An unknown name passes through and turns up
            // among the leftovers.
            if (option != nullptr && option->get_expected_max() == 0) {
                throw UsageError(name + " takes no value");
            }
            reversed.push_back(argument);
            continue;
        }
        const CLI::Option* option =
            argument.starts_with("--") ? app.get_option_no_throw(argument) : nullptr;
        if (option != nullptr && option->get_expected_min() > 0) {
            if (i + 1 == arguments.size()) throw UsageError(argument + " needs a value");
            // Joining the two makes CLI11 see one token: "--delay", "-1" becomes "--delay=-1". The
            // ++i steps over the value, so it is never examined as an option.
            reversed.push_back(argument + "=" + std::string(arguments[++i]));
            continue;
        }
        reversed.push_back(argument);
    }
    std::reverse(reversed.begin(), reversed.end());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        throw UsageError(error.what());
    }
    // Reached only when CLI11 accepted the rest, so a refused value is reported before a stray
    // argument. Only the first leftover is named.
    for (const std::string& extra : app.remaining()) {
        if (extra.starts_with("-")) throw UsageError("unknown option \"" + extra + "\"");
        throw UsageError("unexpected argument \"" + extra + "\"");
    }
}

}  // namespace pemrok::system
