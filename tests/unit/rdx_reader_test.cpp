/*
 * Checks what the model reader accepts, what it makes of odd input and how it refuses bad input. A
 * case starts from a valid one-triangle text, swaps or removes a piece, and is written to a real
 * file that LoadModel reads. Accepted texts are checked through the resulting Model3D; refused
 * ones through the message of the thrown Exception, which for malformed content also ends with the
 * file's path. The last tests call ParseTagElement on plain strings, to fix the tag rules that the
 * reader's results follow from.
 */
#include "geometry/rdx_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/exception.h"

namespace pemrok {
namespace {

using system::Exception;

// The seven channels of a three-vertex, one-face object; pieces are swapped per case.
struct ObjectParts {
    // The counts here must agree with the pieces below: six channels with one tuple per vertex,
    // and one FACE tuple per face. A case that changes a count alone is meant to be refused.
    std::string start = R"(<OBJECT vertex="3" face="1" name="tri">)";
    std::string position = "<POSITION>(0,0,0)(1,0,0)(0,1,0)</POSITION>";
    std::string weight = "<WEIGHT>(1)(1)(1)</WEIGHT>";
    std::string blend = "<BLEND_INDEX>(0,0)(0,0)(0,0)</BLEND_INDEX>";
    std::string normal = "<NORMAL>(0,0,-1)(0,0,-1)(0,0,-1)</NORMAL>";
    std::string colour = "<COLOR>(0xFFFFFFFF)(0xFFFFFFFF)(0xFFFFFFFF)</COLOR>";
    std::string uv = "<UV>(0,0)(1,0)(0,1)</UV>";
    std::string face = "<FACE>(0,1,2)</FACE>";
    std::string end = "</OBJECT>";

    // The line breaks matter to FailedLoadLeavesTheModelAsItWas, which searches for the end of one
    // object and the start of the next with exactly these breaks.
    std::string Text() const {
        return start + "\n" + position + "\n" + weight + "\n" + blend + "\n" + normal + "\n" +
               colour + "\n" + uv + "\n" + face + "\n" + end + "\n";
    }
};

// The count is written as given and not compared with the objects, so a case can claim more or
// fewer than there are. The tail lands after the closing tag, where the bone lists go.
std::string ModelText(const std::string& objects, int count = 1, const std::string& tail = "") {
    return "<MODEL3D count=\"" + std::to_string(count) + "\">\n" + objects + "</MODEL3D>\n" + tail;
}

std::string Tri() {
    return ObjectParts{}.Text();
}

class RdxReader : public ::testing::Test {
protected:
    // The name becomes the file name, so a second text under the same name overwrites the first.
    // Binary mode keeps line breaks and the zero byte as they are in the text. The temporary
    // stream closes at the end of its statement, so the file is complete before the path is
    // returned.
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path dir =
            std::filesystem::path(::testing::TempDir()) / "rdx_reader";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".RDX")).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // An Exception passes through to the caller, which turns it into a failure of its case.
    Model3D Load(const std::string& name, const std::string& text) {
        Model3D model;
        LoadModel(model, Write(name, text));
        return model;
    }

    // The message of the Exception that loading text throws ("" when it loads).
    std::string FailureOf(const std::string& name, const std::string& text, std::string* path) {
        *path = Write(name, text);
        Model3D model;
        // Only the project's Exception is turned into text; anything else thrown escapes and fails
        // the test. The path goes out through the pointer because the expected message may end
        // with it.
        try {
            LoadModel(model, *path);
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }
};

// An ASSERT inside check returns from that function alone, so the cases after it still run.
struct LoadCase {
    const char* name;
    std::string text;
    std::function<void(const Model3D&)> check;
};

TEST_F(RdxReader, EdgeCasesOfTheGrammar) {
    // The first x has 32 characters and loses its last digit, giving 0; y has 31 and keeps its 5,
    // giving 5e-29. The z has 33 and loses "e5", giving 1, while the second vertex's x has 31 with
    // its exponent and gives 100000.
    ObjectParts longFloats;
    // 32 characters: only "0." and 29 zeros are read. 31 characters are read whole.
    // Values of 32 and 33 characters: only the first 31 are read. 31 characters are read whole.
    longFloats.position = "<POSITION>(0." + std::string(29, '0') + "5,0." + std::string(28, '0') +
                          "5,1." + std::string(29, '0') + "e5)(1." + std::string(27, '0') +
                          "e5,0,0)(0,0,0)</POSITION>";
    // Spaces, tabs and line breaks are allowed inside and between tuples.
    ObjectParts spacedFaces;
    spacedFaces.start = R"(<OBJECT vertex="3" face="2" name="spaced">)";
    spacedFaces.face = "<FACE>(  2 , 0 ,1 )\n\t( 1,2 ,\t0)</FACE>";
    // With counts of zero a channel may be empty, self-closing or hold loose text, but its tag
    // must still be there, or the load throws as in MissingElementsThrowTheFixedMessages.
    ObjectParts empty;
    empty.start = R"(<OBJECT vertex="0" face="0" name="empty">)";
    empty.position = "<POSITION></POSITION>";
    empty.weight = "<WEIGHT/>";
    empty.blend = "<BLEND_INDEX></BLEND_INDEX>";
    empty.normal = "<NORMAL>nothing here</NORMAL>";
    empty.colour = "<COLOR></COLOR>";
    empty.uv = "<UV></UV>";
    empty.face = "<FACE></FACE>";
    // Three spellings of one colour: with prefix, without it, and with a capital X and spaces
    // around.
    ObjectParts colours;
    colours.colour = "<COLOR>(0xFF80C0A0)(FF80c0a0)( 0Xff80C0a0 )</COLOR>";
    // Puts the name first, as attributes may come in any order, and starts at (7,8,9) so that its
    // vertices can be told from the first object's.
    ObjectParts second;
    second.start = R"(<OBJECT name="second" vertex="3" face="1">)";
    second.position = "<POSITION>(7,8,9)(1,0,0)(0,1,0)</POSITION>";
    ObjectParts reordered;
    reordered.start = R"(<OBJECT vertex="3" face="1" name="my part">)";
    // Indices keep their low byte: 257 gives 1, -1 gives 255 and 256 gives 0. Values after the
    // second are ignored.
    reordered.blend = "<BLEND_INDEX>(257,-1)(3,4,5)(255,256)</BLEND_INDEX>";
    // Just the first value of a weight tuple is read, so 0.75 is dropped, and -1 passes unchanged
    // because weights are not limited to a range.
    reordered.weight = "<WEIGHT>(0.25,0.75)(0.5) (-1)</WEIGHT>";
    reordered.uv = "<UV>(0.5,0.25)\n(1,0)(0,1)</UV>";
    ObjectParts lineBreakInTag;
    // A name after a line break inside the start tag is lost, yet the object still loads because
    // both counts stand before the break.
    lineBreakInTag.start = "<OBJECT vertex=\"3\" face=\"1\"\nname=\"lost\">";
    const std::string bones =
        R"(<BONE_LIST count="2"><BONE3D name="left arm" x="1.5" y="-2" z="3" parent="-1"/>)"
        R"(<BONE3D name="tip" x="0" y="10" z="0.25" parent="0"/></BONE_LIST>)";

    // Each name is also a file name. In the last cases a repeated attribute takes its later value,
    // so count 5 then 1 reads one object. An absent count reads none, although an object is there.
    // Text after a zero byte is not seen; that byte needs the explicit length 1, as the string
    // constructor would otherwise stop at it.
    const LoadCase cases[] = {
        {"plain", ModelText(Tri()),
         [](const Model3D& m) {
             ASSERT_EQ(m.ObjectCount(), 1);
             const Object3D& o = m.objects[0];
             EXPECT_EQ(o.name, "tri");
             // An ASSERT, because the lines below index the vertices and would read past the end
             // of a shorter list.
             ASSERT_EQ(o.VertexCount(), 3);
             // Loading also sizes the screen vertices, one for each model vertex.
             ASSERT_EQ(o.screenVertices.size(), 3u);
             ASSERT_EQ(o.FaceCount(), 1);
             EXPECT_EQ(o.vertices[1].position.x, 1.0f);
             EXPECT_EQ(o.vertices[2].position.y, 1.0f);
             EXPECT_EQ(o.vertices[0].normal.z, -1.0f);
             EXPECT_EQ(o.vertices[2].v, 1.0f);
             EXPECT_EQ(o.vertices[0].colour, 0xFFFFFFFFu);
             EXPECT_EQ(o.vertices[0].weight, 1.0f);
             EXPECT_EQ(o.faces, (std::vector<std::uint16_t>{0, 1, 2}));
             EXPECT_EQ(m.BoneCount(), 0);
         }},
        {"long_floats", ModelText(longFloats.Text()),
         [](const Model3D& m) {
             const Vector3 p = m.objects[0].vertices[0].position;
             EXPECT_EQ(p.x, 0.0f);
             EXPECT_FLOAT_EQ(p.y, 5e-29f);
             EXPECT_EQ(p.z, 1.0f);
             EXPECT_EQ(m.objects[0].vertices[1].position.x, 100000.0f);
         }},
        {"spaced_faces", ModelText(spacedFaces.Text()),
         [](const Model3D& m) {
             // Faces lie in one flat list, three indices each, in the order of the tuples.
             EXPECT_EQ(m.objects[0].faces, (std::vector<std::uint16_t>{2, 0, 1, 1, 2, 0}));
         }},
        {"zero_vertices", ModelText(empty.Text()),
         [](const Model3D& m) {
             ASSERT_EQ(m.ObjectCount(), 1);
             EXPECT_EQ(m.objects[0].name, "empty");
             EXPECT_EQ(m.objects[0].VertexCount(), 0);
             EXPECT_EQ(m.objects[0].FaceCount(), 0);
         }},
        {"colours", ModelText(colours.Text()),
         [](const Model3D& m) {
             for (const ModelVertex& v : m.objects[0].vertices) {
                 EXPECT_EQ(v.colour, 0xFF80C0A0u);
             }
         }},
        {"text_between_objects",
         ModelText("<!-- first -->\n" + Tri() + "\n\n  some notes (not a tuple)\n" + second.Text() +
                       "trailing words\n",
                   2),
         [](const Model3D& m) {
             // Loose text, comments and even a bracketed remark between objects do not disturb the
             // tuples, which are read inside the channels.
             ASSERT_EQ(m.ObjectCount(), 2);
             EXPECT_EQ(m.objects[0].name, "tri");
             EXPECT_EQ(m.objects[1].name, "second");
             EXPECT_EQ(m.objects[1].vertices[0].position.z, 9.0f);
             EXPECT_EQ(m.objects[0].vertices[0].position.z, 0.0f);
         }},
        {"count_reads_fewer_objects", ModelText(Tri() + second.Text(), 1),
         [](const Model3D& m) {
             // The count decides: the second object is in the text but is not read.
             ASSERT_EQ(m.ObjectCount(), 1);
             EXPECT_EQ(m.objects[0].name, "tri");
         }},
        {"values_and_spaces_in_names", ModelText(reordered.Text()),
         [](const Model3D& m) {
             const Object3D& o = m.objects[0];
             // Spaces inside quoted values are dropped too, so "my part" becomes "mypart".
             EXPECT_EQ(o.name, "mypart");
             EXPECT_EQ(o.vertices[0].blendIndex[0], 1);
             EXPECT_EQ(o.vertices[0].blendIndex[1], 255);
             EXPECT_EQ(o.vertices[1].blendIndex[1], 4);
             EXPECT_EQ(o.vertices[2].blendIndex[1], 0);
             EXPECT_EQ(o.vertices[0].weight, 0.25f);
             EXPECT_EQ(o.vertices[2].weight, -1.0f);
             EXPECT_EQ(o.vertices[0].u, 0.5f);
             EXPECT_EQ(o.vertices[0].v, 0.25f);
         }},
        {"line_break_in_start_tag", ModelText(lineBreakInTag.Text()),
         [](const Model3D& m) { EXPECT_EQ(m.objects[0].name, ""); }},
        {"bones", ModelText(Tri(), 1, bones),
         [](const Model3D& m) {
             // The list is found by its tag wherever it stands; a later case puts it before the
             // model and gets the same two bones.
             ASSERT_EQ(m.BoneCount(), 2);
             EXPECT_EQ(m.bones[0].name, "leftarm");
             EXPECT_EQ(m.bones[0].x, 1.5f);
             EXPECT_EQ(m.bones[0].y, -2.0f);
             EXPECT_EQ(m.bones[0].z, 3.0f);
             EXPECT_EQ(m.bones[0].parent, -1);
             EXPECT_EQ(m.bones[1].name, "tip");
             EXPECT_EQ(m.bones[1].y, 10.0f);
             EXPECT_EQ(m.bones[1].parent, 0);
         }},
        {"bones_before_the_model", bones + ModelText(Tri()),
         [](const Model3D& m) { EXPECT_EQ(m.BoneCount(), 2); }},
        {"short_bone_list",
         ModelText(Tri(), 1,
                   R"(<BONE_LIST count="3"><BONE3D name="a" x="4" parent="2"/>)"
                   R"(                                         </BONE_LIST>)"),
         [](const Model3D& m) {
             // The list's size comes from its count, not from the bones present. Those missing
             // keep an empty name and zeros, with parent 0 and not -1.
             ASSERT_EQ(m.BoneCount(), 3);
             EXPECT_EQ(m.bones[0].x, 4.0f);
             EXPECT_EQ(m.bones[0].parent, 2);
             for (int i = 1; i < 3; ++i) {
                 EXPECT_EQ(m.bones[i].name, "");
                 EXPECT_EQ(m.bones[i].x, 0.0f);
                 EXPECT_EQ(m.bones[i].parent, 0);
             }
         }},
        {"bone_list_without_end_tag",
         ModelText(Tri(), 1, R"(<BONE_LIST count="1"><BONE3D name="a"/>)"),
         [](const Model3D& m) { EXPECT_EQ(m.BoneCount(), 0); }},
        {"text_ends_at_zero_byte", ModelText(Tri(), 1, std::string("\0", 1) + bones),
         [](const Model3D& m) { EXPECT_EQ(m.BoneCount(), 0); }},
        {"duplicate_attribute_replaces", R"(<MODEL3D count="5" count="1">)" + Tri() + "</MODEL3D>",
         [](const Model3D& m) { EXPECT_EQ(m.ObjectCount(), 1); }},
        {"absent_count_is_zero", "<MODEL3D>" + Tri() + "</MODEL3D>",
         [](const Model3D& m) { EXPECT_EQ(m.ObjectCount(), 0); }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Caught here so that a case that throws is reported and the rest still run.
            c.check(Load(c.name, c.text));
        } catch (const Exception& e) {
            ADD_FAILURE() << "threw " << e.Message();
        }
    }
}

// Loading into a model that is already filled replaces its objects, but its bones go only when the
// new file has a bone list. Whoever reuses a Model3D for another file may therefore keep the old
// skeleton. The second file also shows that two objects may share a name.
TEST_F(RdxReader, FileWithoutBoneListKeepsTheBonesAndReplacesTheObjects) {
    Model3D model;
    LoadModel(model,
              Write("with_bones", ModelText(Tri(), 1,
                                            R"(<BONE_LIST count="1"><BONE3D name="b" x="2"/>)"
                                            R"(</BONE_LIST>)")));
    ObjectParts other;
    other.start = R"(<OBJECT vertex="3" face="1" name="other">)";
    LoadModel(model, Write("without_bones", ModelText(other.Text() + other.Text(), 2)));
    ASSERT_EQ(model.ObjectCount(), 2);
    EXPECT_EQ(model.objects[0].name, "other");
    ASSERT_EQ(model.BoneCount(), 1);
    EXPECT_EQ(model.bones[0].x, 2.0f);
}

struct FailCase {
    const char* name;
    std::string text;
    std::string message;
    bool withPath;  // rejections name the file on a second line; the fixed messages do not
};

FailCase Fixed(const char* name, std::string text, const char* message) {
    return {name, std::move(text), message, false};
}

FailCase Rejected(const char* name, std::string text, std::string message) {
    return {name, std::move(text), std::move(message), true};
}

// Removes the first match only. The check on the search reports a part that is not in the text, so
// a case cannot quietly test an unchanged model.
std::string Without(std::string text, const std::string& part) {
    const auto at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return text.erase(at, part.size());
}

// Like Without, it changes the first match only, so the part must be long enough to pick the right
// place.
std::string Replaced(std::string text, const std::string& part, const std::string& by) {
    const auto at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return text.replace(at, part.size(), by);
}

TEST_F(RdxReader, MissingElementsThrowTheFixedMessages) {
    // The two messages say that a start tag or an end tag was not found.
    const char* kStart = "開始タグが見つかりません";
    const char* kEnd = "終了タグが見つかりません";
    const std::string model = ModelText(Tri());
    // An object without a MODEL3D around it lacks a start tag, and so does a model that claims two
    // objects but holds one: the search for the second finds nothing.
    std::vector<FailCase> cases = {
        Fixed("no_model", Tri(), kStart),
        Fixed("no_model_end", Without(model, "</MODEL3D>"), kEnd),
        Fixed("too_few_objects", ModelText(Tri(), 2), kStart),
        Fixed("no_object_end", Without(model, "</OBJECT>"), kEnd),
    };
    for (const char* channel :
         {"POSITION", "WEIGHT", "BLEND_INDEX", "NORMAL", "COLOR", "UV", "FACE"}) {
        const std::string open = std::string("<") + channel + ">";
        const std::string close = std::string("</") + channel + ">";
        // Without its start tag the channel is missing; the end tag alone does not count.
        cases.push_back(Fixed(channel, Without(model, open), kStart));
        // Both cases of a channel share one file name. That works because FailureOf writes the
        // file right before it loads it, one case at a time.
        cases.push_back(Fixed(channel, Without(model, close), kEnd));
    }
    for (const FailCase& c : cases) {
        std::string path;
        EXPECT_EQ(FailureOf(c.name, c.text, &path), c.message) << c.name;
    }
}

// A path that does not exist and a folder give the same message, which says that the model file
// could not be opened.
TEST_F(RdxReader, UnreadableFilesThrowTheOpenError) {
    for (const std::string& path :
         {std::string("/nonexistent/model.RDX"), std::string(::testing::TempDir())}) {
        Model3D model;
        try {
            LoadModel(model, path);
            ADD_FAILURE() << path << " loaded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "モデルファイルオープンエラー") << path;
        }
    }
}

// The messages give the place first (element, number, name, channel) and then the reason. Objects
// and bones are numbered from 0, tuples from 1. A fault in an attribute names the object by its
// number alone.
TEST_F(RdxReader, MalformedFilesAreRejectedWithWhatAndWhere) {
    const std::string model = ModelText(Tri());
    const std::string tri = R"(OBJECT 0 ("tri"))";
    // The channels sit inside one another, so each of the six finds the same tuple in its content
    // and none looks short by itself. The total shows it: one vertex in six channels plus no faces
    // needs 6 tuples, and the text has a single "(".
    ObjectParts nested;
    nested.start = R"(<OBJECT vertex="1" face="0" name="nest">)";
    nested.position =
        "<POSITION><WEIGHT><BLEND_INDEX><NORMAL><COLOR><UV>(1,2,3)</UV></COLOR></NORMAL>"
        "</BLEND_INDEX></WEIGHT></POSITION>";
    // Emptied because the nested tags inside POSITION already provide these channels.
    nested.weight = nested.blend = nested.normal = nested.colour = nested.uv = "";
    nested.face = "<FACE></FACE>";

    // The valid text has 3 x 6 + 1 = 19 brackets, the number the size messages quote; it bounds
    // the counts, so a claim of 2000000000 vertices is refused. A face count too large for an int
    // is held at 2147483647 and then refused in the same way. Face indices must be below the
    // vertex count and are tested before they are narrowed to 16 bits, where 65538 would turn into
    // 2 and look valid.
    const FailCase cases[] = {
        Rejected("short_position", Replaced(model, "(0,1,0)</POSITION>", "</POSITION>"),
                 tri + " の POSITION: タプルが 2 個しかありません (vertex 3)"),
        Rejected("short_uv", Replaced(model, "(0,1)</UV>", "</UV>"),
                 tri + " の UV: タプルが 2 個しかありません (vertex 3)"),
        Rejected("short_face", Replaced(model, R"(face="1")", R"(face="2")"),
                 tri + " の FACE: タプルが 1 個しかありません (face 2)"),
        Rejected("tuple_with_too_few_values",
                 Replaced(model, "(1,0,0)(0,1,0)</POS", "(1,0)(0,1,0)</POS"),
                 tri + " の POSITION: 2 番目のタプルの値が足りません (3 個必要)"),
        Rejected("face_tuple_without_commas", Replaced(model, "(0,1,2)", "(0 1 2)"),
                 tri + " の FACE: 1 番目のタプルの値が足りません (3 個必要)"),
        Rejected("value_consumes_the_next_tuple", Replaced(model, "(0,0)(1,0)", "(0,(1,0)"),
                 tri + " の UV: タプルが 2 個しかありません (vertex 3)"),
        Rejected("unquoted_value", Replaced(model, R"(vertex="3")", "vertex=3"),
                 R"(OBJECT 0 の属性 "vertex" の値が '"' で始まっていません)"),
        Rejected("value_not_closed", Replaced(model, R"(name="tri">)", R"(name="tri>)"),
                 R"(OBJECT 0 の属性 "name" の値が '"' で閉じていません)"),
        Rejected("equals_then_end", Replaced(model, R"(count="1">)", "count=>"),
                 R"(MODEL3D の属性 "count" の値が '"' で始まっていません)"),
        Rejected("start_tag_never_closed", R"(<MODEL3D count="1")",
                 R"(MODEL3D の開始タグが ">" で閉じていません)"),
        Rejected("negative_model_count", Replaced(model, R"(count="1")", R"(count="-1")"),
                 "MODEL3D: count が負の数です (-1)"),
        Rejected("negative_vertex_count", Replaced(model, R"(vertex="3")", R"(vertex="-3")"),
                 tri + ": vertex が負の数です (-3)"),
        Rejected("negative_face_count", Replaced(model, R"(face="1")", R"(face=" -1")"),
                 tri + ": face が負の数です (-1)"),
        Rejected("face_index_at_vertex_count", Replaced(model, "(0,1,2)", "(0,1,3)"),
                 tri + " の FACE: 頂点番号 3 が範囲外です (vertex 3)"),
        Rejected("negative_face_index", Replaced(model, "(0,1,2)", "(0,-1,2)"),
                 tri + " の FACE: 頂点番号 -1 が範囲外です (vertex 3)"),
        Rejected("huge_face_index", Replaced(model, "(0,1,2)", "(0,1,65538)"),
                 tri + " の FACE: 頂点番号 65538 が範囲外です (vertex 3)"),
        Rejected("vertex_count_beyond_the_file",
                 Replaced(model, R"(vertex="3")", R"(vertex="2000000000")"),
                 tri + R"(: vertex 2000000000, face 1 はファイルに収まりません ("(" は 19 個))"),
        Rejected("face_count_beyond_int", Replaced(model, R"(face="1")", R"(face="99999999999")"),
                 tri + R"(: vertex 3, face 2147483647 はファイルに収まりません ("(" は 19 個))"),
        Rejected(
            "channels_sharing_tuples", ModelText(nested.Text()),
            R"(OBJECT 0 ("nest"): 7 つのチャンネルに要るタプル 6 個に対し "(" が 1 個しかありません)"),
        Rejected("negative_bone_count",
                 ModelText(Tri(), 1, R"(<BONE_LIST count="-2"></BONE_LIST>)"),
                 "BONE_LIST: count が負の数です (-2)"),
        Rejected("bone_count_beyond_the_file",
                 ModelText(Tri(), 1, R"(<BONE_LIST count="100"><BONE3D name="a"/></BONE_LIST>)"),
                 "BONE_LIST: count 100 はファイルに収まりません (BONE3D は多くて 2 個)"),
        Rejected("malformed_bone",
                 ModelText(Tri(), 1, R"(<BONE_LIST count="1"><BONE3D x=1/></BONE_LIST>)"),
                 R"(BONE3D 0 の属性 "x" の値が '"' で始まっていません)"),
    };
    for (const FailCase& c : cases) {
        std::string path;
        const std::string message = FailureOf(c.name, c.text, &path);
        // Compares the whole message, so a change in wording or in the line break before the path
        // fails here.
        EXPECT_EQ(message, c.withPath ? c.message + "\n" + path : c.message) << c.name;
    }
}

// A good load comes first, then a text with two objects whose first has a face index of 9 for 3
// vertices. The model must still hold the one good object, so a load may change the caller's model
// only once the whole text has been accepted.
TEST_F(RdxReader, FailedLoadLeavesTheModelAsItWas) {
    Model3D model;
    LoadModel(model, Write("good", ModelText(Tri())));
    const std::string broken =
        Replaced(ModelText(Tri() + Tri(), 2), "(0,1,2)</FACE>\n</OBJECT>\n<OBJECT",
                 "(0,1,9)</FACE>\n</OBJECT>\n<OBJECT");
    EXPECT_THROW(LoadModel(model, Write("bad", broken)), Exception);
    ASSERT_EQ(model.ObjectCount(), 1);
    EXPECT_EQ(model.objects[0].VertexCount(), 3);
}

// Spaces around "=" and inside values disappear, and an attribute that is absent reads as an empty
// string, the same as an empty one.
TEST(TagElement, ParsesAttributesContentAndLength) {
    const std::string text = R"(xx<BONE3D name = "a b"  x="1"/><OBJECTS a="1">in</OBJECTS>)";
    const TagElement bone = ParseTagElement(text, "BONE3D");
    EXPECT_EQ(bone.begin, 2u);
    EXPECT_EQ(bone.Attribute("name"), "ab");
    EXPECT_EQ(bone.Attribute("x"), "1");
    EXPECT_EQ(bone.Attribute("parent"), "");
    EXPECT_EQ(bone.content, "");
    // An empty element ends just before its ">".
    EXPECT_EQ(text[bone.End()], '>');
    // A name also matches the start of a longer one.
    const TagElement object = ParseTagElement(text, "OBJECT");
    // Searching for OBJECT stops at the start of OBJECTS. The left-over S joins the attribute
    // name, as the space between them is dropped, and a becomes Sa.
    EXPECT_EQ(object.Attribute("Sa"), "1");
    EXPECT_EQ(object.content, "in");
    // The end tag is measured with the shorter name, so the element ends one character early,
    // before the last ">".
    EXPECT_EQ(object.End(), text.size() - 1);
}

// Elements of the same name cannot be nested, because the first end tag closes the outer one. The
// length covers the start tag, the content and the end tag: 9 + 3 + 4 = 16, and End points just
// behind it.
TEST(TagElement, ContentRunsToTheFirstEndTag) {
    const std::string text = "<A k=\"v\">one</A>two</A>";
    const TagElement a = ParseTagElement(text, "A");
    EXPECT_EQ(a.content, "one");
    EXPECT_EQ(a.length, 16u);
    EXPECT_EQ(text.substr(a.End()), "two</A>");
}

}  // namespace
}  // namespace pemrok
