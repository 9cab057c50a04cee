#pragma once
// The reader of the game's RDX model text: one MODEL3D element of OBJECT elements with
// seven tuple channels each, and an optional BONE_LIST of BONE3D elements. Elements are
// found by plain text search; every failure is an Exception.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "geometry/model.h"

namespace pemrok {

// One parsed element: its attributes, its content and where it lies in the searched text.
struct TagElement {
    std::map<std::string, std::string> attributes;
    std::string_view content;  // a view into the searched text
    std::size_t begin = 0;     // offset of its "<" in the searched text
    std::size_t length = 0;    // characters from that "<" to the end of the element

    // The value of key, or "" when the attribute is absent.
    const std::string& Attribute(const std::string& key) const;
    // Offset just past the element in the searched text: where the next search starts.
    std::size_t End() const { return begin + length; }
};

// Parses the first element named name in text. Throws "開始タグが見つかりません" or
// "終了タグが見つかりません", or a message naming the element for a malformed start tag.
TagElement ParseTagElement(std::string_view text, std::string_view name);

// Reads an RDX file into model, replacing its objects (and its bones when the file has a
// BONE_LIST). Throws "モデルファイルオープンエラー" when the file cannot be read. The
// model is changed only when the whole file was read.
void LoadModel(Model3D& model, const std::string& path);

// The same from text already in memory; source names it in messages. The text ends at
// its first zero byte, as the file's text does.
void LoadModelFromText(Model3D& model, std::string_view text, const std::string& source);

}  // namespace pemrok
