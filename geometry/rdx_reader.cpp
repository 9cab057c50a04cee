/*
 * Turns tagged model text into meshes and bones. LoadModel reads the file into memory and
 * LoadModelFromText walks it: FindElement locates an element and its attributes, ReadObject fills
 * one mesh from its channels, and ReadBones handles the bone list. Each search returns an offset
 * relative to the text it was given, and the callers add these up to move on. Counts are checked
 * against the text before arrays are sized from them. Results gather in local objects and move
 * into the model at the end, so an exception on the way leaves the model as it was.
 */
#include "geometry/rdx_reader.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/exception.h"

namespace pemrok {
namespace {

// These fixed messages are thrown as they stand, without the source name that Context::Reject
// adds.
const char* const kNoStartTag = "開始タグが見つかりません";
const char* const kNoEndTag = "終了タグが見つかりません";
const char* const kOpenError = "モデルファイルオープンエラー";

// Only the first 31 characters of a number are looked at.
constexpr std::size_t kValueChars = 31;

// Rejections of malformed files name the element; the file follows on its own line.
class Context {
public:
    explicit Context(const std::string* source) : source_(source) {}

    [[noreturn]] void Reject(const std::string& what) const {
        system::Throw(source_ != nullptr ? what + "\n" + *source_ : what);
    }

private:
    // Not owned and may be null, in which case messages carry no source line; the string must
    // outlive the Context.
    const std::string* source_;
};

enum class Found { kYes, kNoStartTag, kNoEndTag };

// For elements that must exist. ReadBones looks at the Found value itself instead, so a missing
// bone list is no error.
void Require(Found found) {
    if (found == Found::kNoStartTag) {
        system::Throw(kNoStartTag);
    }
    if (found == Found::kNoEndTag) {
        system::Throw(kNoEndTag);
    }
}

// The element parse. A missing tag is returned (the bone list swallows it); a start tag
// that cannot be read is rejected. label names the element in that rejection.
Found FindElement(std::string_view text, std::string_view name, TagElement& out,
                  const Context& context, const std::string& label) {
    // The name is matched as a prefix, with no look at the character after it, so no element name
    // may be the beginning of another one searched in the same text.
    std::string open = "<";
    open += name;
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos) {
        return Found::kNoStartTag;
    }

    out.attributes.clear();
    std::string key;
    std::string value;
    // For vertex="12" the key collects "vertex", "=" moves to state 1, the quote to state 2, the
    // value collects "12", and the closing quote stores the pair and returns to state 0.
    int state = 0;  // 0 key, 1 expecting the value's quote, 2 value
    std::size_t i = start + open.size();
    for (;; ++i) {
        if (i >= text.size()) {
            context.Reject(label + " の開始タグが \">\" で閉じていません");
        }
        const char c = text[i];
        // Ends the tag in any state, even inside quotes, so a value cannot contain ">". The state
        // left behind tells the checks after the loop what was unfinished.
        if (c == '>') {
            break;
        }
        // Blanks are dropped inside quoted values too: name="left arm" is stored as "leftarm".
        if (c == ' ') {
            continue;
        }
        if (state == 0) {
            if (c == '=') {
                state = 1;
            } else {
                // The "/" of a self-closing tag also lands here, but without a "=" and a value
                // after it the key is not stored.
                key += c;
            }
        } else if (state == 1) {
            if (c != '"') {
                context.Reject(label + " の属性 \"" + key + "\" の値が '\"' で始まっていません");
            }
            state = 2;
        } else if (c == '"') {
            // A repeated attribute overwrites the earlier value.
            out.attributes[key] = value;
            key.clear();
            value.clear();
            state = 0;
        } else {
            value += c;
        }
    }
    if (state == 1) {
        context.Reject(label + " の属性 \"" + key + "\" の値が '\"' で始まっていません");
    }
    if (state == 2) {
        context.Reject(label + " の属性 \"" + key + "\" の値が '\"' で閉じていません");
    }

    out.begin = start;
    // A self-closing element has empty content and needs no end tag. Index i - 1 is valid because
    // at least "<" comes before i.
    if (text[i - 1] == '/') {
        out.content = {};
        out.length = i - start;
        return Found::kYes;
    }
    std::string close = "</";
    close += name;
    // Takes the first end tag after the start tag, so an element cannot contain another of the
    // same name.
    const std::size_t end = text.find(close, i + 1);
    if (end == std::string_view::npos) {
        return Found::kNoEndTag;
    }
    out.content = text.substr(i + 1, end - (i + 1));
    // The extra 1 covers the ">" of the end tag, and min handles text that stops before it. In
    // "<A>x</A>" end is 4 and the close string has 3 characters, so the length is 4 + 3 + 1 = 8.
    out.length = std::min(end + close.size() + 1, text.size()) - start;
    return Found::kYes;
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed,
// independent of the locale.
bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Clipping comes before white space is skipped, so leading blanks use up part of the limit.
// ToFloat relies on it to fit its fixed buffer.
std::string_view Clip(std::string_view value) {
    return value.substr(0, kValueChars);
}

// Decimal like atoi: leading white space, a sign, digits up to the first other character;
// saturates at the limits of a 32-bit int.
std::int64_t ToInt(std::string_view value) {
    value = Clip(value);
    std::size_t i = 0;
    while (i < value.size() && IsCSpace(value[i])) {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    std::int64_t result = 0;
    // One above the largest int, so that -2147483648 can still be reached once the sign is
    // applied; the final clamp brings a positive value back to 2147483647.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        // Capping at every digit keeps the next multiplication by 10 far inside 64 bits, however
        // many digits follow. "3000000000" stops at 2147483648 and is returned as 2147483647.
        result = std::min(result * 10 + (value[i] - '0'), kLimit);
    }
    result = negative ? -result : result;
    return std::clamp<std::int64_t>(result, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

// Decimal in the C locale like atof, whatever locale the program runs in.
float ToFloat(std::string_view value) {
    // Created once on first use and kept for the life of the program. It makes "." the decimal
    // point even where the program's locale uses a comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    value = Clip(value);
    char buffer[kValueChars + 1];
    // A string_view has no terminating zero, which strtod_l needs, hence the copy.
    std::memcpy(buffer, value.data(), value.size());
    buffer[value.size()] = '\0';
    return static_cast<float>(strtod_l(buffer, nullptr, cLocale));
}

// Returns -1 for anything but a hexadecimal digit; ToColour uses that to find where the number
// ends.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Hexadecimal like a 32-bit strtoul: optional "0x", saturating at 0xFFFFFFFF.
Color32 ToColour(std::string_view value) {
    value = Clip(value);
    std::size_t i = 0;
    while (i < value.size() && IsCSpace(value[i])) {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    // The prefix is skipped only when a hexadecimal digit follows: "0x1F" reads as 31, while "0xg"
    // reads the 0, stops at the x and gives 0.
    if (i + 2 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X') &&
        HexDigit(value[i + 2]) >= 0) {
        i += 2;
    }
    std::uint64_t result = 0;
    for (; i < value.size() && HexDigit(value[i]) >= 0; ++i) {
        result = result * 16 + static_cast<std::uint64_t>(HexDigit(value[i]));
        // Returning at once keeps the 64-bit sum from growing further, and it applies whatever the
        // sign was.
        if (result > 0xFFFFFFFFu) {
            return 0xFFFFFFFFu;
        }
    }
    const auto colour = static_cast<Color32>(result);
    // A minus sign wraps in 32 bits as strtoul does, so "-1" becomes 0xFFFFFFFF.
    return negative ? 0u - colour : colour;
}

// kNone means no "(" was left, kShort that a tuple closed before it had all its values.
enum class Tuple { kRead, kNone, kShort };

// Finds the next "(" from pos and splits up to arity values at "," (a ")" or the end of
// the text ends the tuple). pos moves past what was read.
Tuple ReadTuple(std::string_view text, std::size_t& pos, std::string_view* values, int arity) {
    // Whatever stands between two tuples is skipped, so separators and line breaks there do not
    // matter.
    const std::size_t open = text.find('(', pos);
    if (open == std::string_view::npos) {
        pos = text.size();
        return Tuple::kNone;
    }
    std::size_t p = open + 1;
    for (int k = 0; k < arity; ++k) {
        std::size_t stop = text.find_first_of(",)", p);
        if (stop == std::string_view::npos) {
            stop = text.size();
        }
        values[k] = text.substr(p, stop - p);
        const bool closed = stop == text.size() || text[stop] == ')';
        // Closing is an error only before the last value. "(1,2)" read with arity 3 is short, as
        // its ")" follows the second value.
        if (closed && k + 1 < arity) {
            pos = stop;
            return Tuple::kShort;
        }
        // The last value may also end at a ",": "(1,2,3,4)" with arity 3 yields 1, 2 and 3, and
        // the search for the next "(" passes over the rest. min keeps p inside the text when no
        // delimiter was found.
        p = std::min(stop + 1, text.size());
    }
    pos = p;
    return Tuple::kRead;
}

// An upper bound on what ReadTuple can find, got without parsing.
std::int64_t CountTuples(std::string_view text) {
    return static_cast<std::int64_t>(std::count(text.begin(), text.end(), '('));
}

enum class Channel { kPosition, kWeight, kBlendIndex, kNormal, kColour, kUv, kFace };

struct ChannelInfo {
    Channel channel;
    const char* name;
    // Values per tuple, at most 3 because ReadObject's values array has three entries.
    int arity;
};

// The order in which the channels are read.
constexpr ChannelInfo kChannels[] = {
    {Channel::kPosition, "POSITION", 3},
    {Channel::kWeight, "WEIGHT", 1},
    {Channel::kBlendIndex, "BLEND_INDEX", 2},
    {Channel::kNormal, "NORMAL", 3},
    {Channel::kColour, "COLOR", 1},
    {Channel::kUv, "UV", 2},
    {Channel::kFace, "FACE", 3},
};

// An absent attribute reads as 0. Rejecting negatives here lets the callers convert the count to
// size_t, and ToInt's limit of 2147483647 keeps their 64-bit sums from overflowing.
std::int64_t ReadCount(const TagElement& element, const char* key, const std::string& label,
                       const Context& context) {
    const std::int64_t count = ToInt(element.Attribute(key));
    if (count < 0) {
        context.Reject(label + ": " + key + " が負の数です (" + std::to_string(count) + ")");
    }
    return count;
}

// values must hold as many entries as the channel's arity in kChannels.
void StoreTuple(Channel channel, const std::string_view* values, ModelVertex& v) {
    switch (channel) {
        case Channel::kPosition:
            v.position = {ToFloat(values[0]), ToFloat(values[1]), ToFloat(values[2])};
            break;
        case Channel::kWeight:
            v.weight = ToFloat(values[0]);
            break;
        case Channel::kBlendIndex:
            // Keeps the low eight bits although the field has sixteen, so 257 is stored as 1.
            v.blendIndex[0] = static_cast<std::uint8_t>(ToInt(values[0]));
            v.blendIndex[1] = static_cast<std::uint8_t>(ToInt(values[1]));
            break;
        case Channel::kNormal:
            v.normal = {ToFloat(values[0]), ToFloat(values[1]), ToFloat(values[2])};
            break;
        case Channel::kColour:
            v.colour = ToColour(values[0]);
            break;
        case Channel::kUv:
            v.u = ToFloat(values[0]);
            v.v = ToFloat(values[1]);
            break;
        // Face tuples go into the object's index list, which ReadObject fills itself.
        case Channel::kFace:
            break;
    }
}

// Reads the first OBJECT of text into object; returns where the next one is searched.
std::size_t ReadObject(std::string_view text, int index, Object3D& object, const Context& context) {
    TagElement element;
    const std::string tagLabel = "OBJECT " + std::to_string(index);
    Require(FindElement(text, "OBJECT", element, context, tagLabel));
    object.name = element.Attribute("name");
    const std::string label = tagLabel + " (\"" + object.name + "\")";

    const std::int64_t vertexCount = ReadCount(element, "vertex", label, context);
    const std::int64_t faceCount = ReadCount(element, "face", label, context);
    // Every tuple needs a "(" of its own, so no count can exceed the "(" of the OBJECT.
    const std::int64_t available = CountTuples(element.content);
    if (vertexCount > available || faceCount > available) {
        context.Reject(label + ": vertex " + std::to_string(vertexCount) + ", face " +
                       std::to_string(faceCount) + " はファイルに収まりません (\"(\" は " +
                       std::to_string(available) + " 個)");
    }

    // Holds views into text, so the second pass can read the channels without searching again.
    TagElement channels[std::size(kChannels)];
    for (std::size_t c = 0; c < std::size(kChannels); ++c) {
        const ChannelInfo& info = kChannels[c];
        const std::string channelLabel = label + " の " + info.name;
        // Each channel is searched from the start of the OBJECT, so the file may list them in any
        // order.
        Require(FindElement(element.content, info.name, channels[c], context, channelLabel));
        const bool isFace = info.channel == Channel::kFace;
        const std::int64_t needed = isFace ? faceCount : vertexCount;
        const std::int64_t found = CountTuples(channels[c].content);
        // Surplus tuples are accepted and left unread.
        if (found < needed) {
            context.Reject(channelLabel + ": タプルが " + std::to_string(found) +
                           " 個しかありません (" + (isFace ? "face " : "vertex ") +
                           std::to_string(needed) + ")");
        }
    }
    // Channels written inside one another could share their tuples; the arrays are only
    // allocated when the OBJECT holds a "(" for every tuple of all seven channels.
    const std::int64_t allTuples = 6 * vertexCount + faceCount;
    // Six channels have one tuple per vertex and FACE one per face: 4 vertices and 2 faces need 6
    // * 4 + 2 = 26.
    if (allTuples > available) {
        context.Reject(label + ": 7 つのチャンネルに要るタプル " + std::to_string(allTuples) +
                       " 個に対し \"(\" が " + std::to_string(available) + " 個しかありません");
    }

    object.vertices.assign(static_cast<std::size_t>(vertexCount), ModelVertex{});
    // Sized like the vertices, so both lists share one index from the start.
    object.screenVertices.assign(static_cast<std::size_t>(vertexCount), ScreenVertex{});
    object.faces.assign(static_cast<std::size_t>(faceCount) * 3, 0);
    // 16-bit indices cannot address more than 65536 vertices.
    const std::int64_t indexLimit = std::min<std::int64_t>(vertexCount, 65536);

    for (std::size_t c = 0; c < std::size(kChannels); ++c) {
        const ChannelInfo& info = kChannels[c];
        const bool isFace = info.channel == Channel::kFace;
        const std::int64_t count = isFace ? faceCount : vertexCount;
        const std::string_view content = channels[c].content;
        // Starts again for every channel, as ReadTuple's position is relative to that channel's
        // content.
        std::size_t pos = 0;
        std::string_view values[3];
        for (std::int64_t i = 0; i < count; ++i) {
            const Tuple tuple = ReadTuple(content, pos, values, info.arity);
            // Can happen although enough "(" were counted: "(1(2)" holds two but yields a single
            // tuple, because ReadTuple looks for "," or ")" after the first.
            if (tuple == Tuple::kNone) {
                context.Reject(label + " の " + info.name + ": タプルが " + std::to_string(i) +
                               " 個しかありません (" + (isFace ? "face " : "vertex ") +
                               std::to_string(count) + ")");
            }
            if (tuple == Tuple::kShort) {
                context.Reject(label + " の " + info.name + ": " + std::to_string(i + 1) +
                               " 番目のタプルの値が足りません (" + std::to_string(info.arity) +
                               " 個必要)");
            }
            if (!isFace) {
                StoreTuple(info.channel, values, object.vertices[static_cast<std::size_t>(i)]);
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const std::int64_t vertex = ToInt(values[k]);
                // Checked before the narrowing below, which would turn 65536 into 0. It also
                // upholds the rule that every index is below the vertex count.
                if (vertex < 0 || vertex >= indexLimit) {
                    context.Reject(label + " の FACE: 頂点番号 " + std::to_string(vertex) +
                                   " が範囲外です (vertex " + std::to_string(vertexCount) + ")");
                }
                object.faces[static_cast<std::size_t>(i) * 3 + k] =
                    static_cast<std::uint16_t>(vertex);
            }
        }
    }
    return element.End();
}

// The optional bone list. Missing tags end it quietly: no list keeps the model's bones,
// a short list leaves the remaining entries zero.
std::optional<std::vector<Bone3D>> ReadBones(std::string_view text, const Context& context) {
    TagElement list;
    if (FindElement(text, "BONE_LIST", list, context, "BONE_LIST") != Found::kYes) {
        return std::nullopt;
    }
    const std::int64_t count = ReadCount(list, "count", "BONE_LIST", context);
    // Each BONE3D takes at least the seven characters of "<BONE3D".
    const auto capacity = static_cast<std::int64_t>(list.content.size() / 7);
    if (count > capacity) {
        context.Reject("BONE_LIST: count " + std::to_string(count) +
                       " はファイルに収まりません (BONE3D は多くて " + std::to_string(capacity) +
                       " 個)");
    }
    std::vector<Bone3D> bones(static_cast<std::size_t>(count));
    std::size_t pos = 0;
    for (Bone3D& bone : bones) {
        TagElement element;
        const std::string label = "BONE3D " + std::to_string(&bone - bones.data());
        // Only a missing tag ends the loop quietly; a start tag that cannot be read still throws.
        if (FindElement(list.content.substr(pos), "BONE3D", element, context, label) !=
            Found::kYes) {
            break;
        }
        bone.name = element.Attribute("name");
        bone.x = ToFloat(element.Attribute("x"));
        bone.y = ToFloat(element.Attribute("y"));
        bone.z = ToFloat(element.Attribute("z"));
        bone.parent = static_cast<std::int32_t>(ToInt(element.Attribute("parent")));
        // The offset is relative to the part searched, so it is added to pos, not assigned.
        pos += element.End();
    }
    return bones;
}

}  // namespace

// The result refers into this element, or to a static empty string for an absent key, so a caller
// may keep it no longer than the element.
const std::string& TagElement::Attribute(const std::string& key) const {
    static const std::string kEmpty;
    const auto it = attributes.find(key);
    return it == attributes.end() ? kEmpty : it->second;
}

// The content of the result is a view, so text must outlive it.
TagElement ParseTagElement(std::string_view text, std::string_view name) {
    TagElement element;
    Require(FindElement(text, name, element, Context(nullptr), "<" + std::string(name)));
    return element;
}

void LoadModelFromText(Model3D& model, std::string_view text, const std::string& source) {
    text = text.substr(0, text.find('\0'));
    const Context context(&source);

    TagElement root;
    Require(FindElement(text, "MODEL3D", root, context, "MODEL3D"));
    const std::int64_t count = ReadCount(root, "count", "MODEL3D", context);

    // Objects are added as they are read, so a count beyond the file allocates nothing.
    std::vector<Object3D> objects;
    // Position inside the MODEL3D content; ReadObject gets the rest from here and returns how far
    // it went.
    std::size_t pos = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        Object3D object;
        pos += ReadObject(root.content.substr(pos), static_cast<int>(i), object, context);
        objects.push_back(std::move(object));
    }
    // Searches the whole text and not root.content, so the bone list may stand outside the MODEL3D
    // element.
    std::optional<std::vector<Bone3D>> bones = ReadBones(text, context);

    // From here on nothing can be rejected any more, which is why the bones are read before the
    // objects are handed over.
    model.objects = std::move(objects);
    if (bones) {
        model.bones = std::move(*bones);
    }
}

void LoadModel(Model3D& model, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        system::Throw(kOpenError);
    }
    std::string text;
    char chunk[65536];
    std::size_t got = 0;
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart, and
    // has to be asked before fclose.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // Thrown after the file is closed, so a read error does not leave it open.
    if (failed) {
        system::Throw(kOpenError);
    }
    LoadModelFromText(model, text, path);
}

}  // namespace pemrok
