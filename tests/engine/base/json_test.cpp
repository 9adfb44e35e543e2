/*
 * Checks the JSON and BSON readers and writers through the results they return. A result tests as
 * true on success; on failure its Error text names the offset of the trouble. The BSON tests lean
 * on the writer: a value is written, in one test damaged, and read back. Both readers are held to
 * one nesting limit, kMaxJsonDepth, which the expected messages spell out as 64.
 */
#include "engine/base/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Mitosa {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Json, ParsesAndKeepsTheOrderOfMembers) {
    const JsonResult result = ParseJson(R"({"zeta": 1, "alpha": [true, null, 2.5, "x"], "mid": {"k": -3}})");
    ASSERT_TRUE(result) << result.Error;
    EXPECT_EQ(DumpJson(result.Value), R"({"zeta":1,"alpha":[true,null,2.5,"x"],"mid":{"k":-3}})");
}

TEST(Json, ADepthBombIsRefusedWithItsOffset) {
    // The reader must stop at the 65th bracket, zero-based offset 64, long before the remaining
    // ones could exhaust the stack.
    const std::string bomb(100000, '[');
    const JsonResult result = ParseJson(bomb);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.Value.is_null());
    EXPECT_NE(result.Error.find("deeper than 64"), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find("offset 64"), std::string::npos) << result.Error;
}

TEST(Json, NestingUpToTheLimitIsRead) {
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(deepest));
    EXPECT_FALSE(ParseJson("[" + deepest + "]"));
}

TEST(Json, DamagedTextGivesAnErrorWithTheOffset) {
    struct Case {
        std::string Text;
        std::string Offset;
    };
    // Offsets count bytes from zero and point at the first place that cannot continue: in {"a":
    // 1,} that is the closing brace at 8, and in [1, 2 it is the end of the input at 5.
    for (const Case& c : {Case{R"({"a": 1,})", "offset 8"}, Case{"[1, 2", "offset 5"}, Case{"{} x", "offset 3"},
                          Case{"\"\xff\"", "offset 1"}, Case{"", "offset 0"}}) {
        const JsonResult result = ParseJson(c.Text);
        EXPECT_FALSE(result) << c.Text;
        EXPECT_NE(result.Error.find(c.Offset), std::string::npos) << c.Text << ": " << result.Error;
    }
}

TEST(Json, DumpingTextThatIsNotUtf8ReplacesTheBadBytes) {
    // The literal is split because b is a hex digit and would otherwise join the \xff escape.
    const Json value = {{"name", std::string("a\xff"
                                             "b")}};
    EXPECT_EQ(DumpJson(value),
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\"}");
}

TEST(Bson, WritesAndReadsBackEveryKind) {
    Json value = {{"i", 7},    {"big", 1LL << 40}, {"f", 0.5},          {"s", "text"},
                  {"b", true}, {"n", nullptr},     {"arr", {1, "two"}}, {"doc", {{"inner", -1}}}};
    value["bin"] = Json::binary({1, 2, 3}, 0);
    const BsonResult bytes = WriteBson(value);
    ASSERT_TRUE(bytes) << bytes.Error;
    const JsonResult back = ReadBson(bytes.Bytes);
    ASSERT_TRUE(back) << back.Error;
    EXPECT_EQ(back.Value, value);
    // Sorted keys would put arr first, so this shows that the written order survives.
    EXPECT_EQ(back.Value.begin().key(), "i");
}

TEST(Bson, WhatBsonCannotHoldIsAnError) {
    EXPECT_FALSE(WriteBson(Json::array({1})));
    EXPECT_FALSE(WriteBson(Json{{"big", UINT64_MAX}}));
}

/// {"s": "hi"} is 15 bytes: length, type, name, string length, "hi\0", end.
Bytes SmallDocument() {
    return {15, 0, 0, 0, 0x02, 's', 0, 3, 0, 0, 0, 'h', 'i', 0, 0};
}

TEST(Bson, TruncatedOversizedAndMalformedDocumentsAreRefused) {
    // The undamaged bytes must read well, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(ReadBson(SmallDocument()));
    struct Case {
        const char* What;
        std::function<void(Bytes&)> Damage;
    };
    // Lengths are little-endian, so b[3] holds the document length's sign bit and b[10] the top
    // byte of the string length. A document takes at least five bytes, four of length and one end
    // byte, hence 4 is too small.
    const std::vector<Case> cases = {
        {"cut short", [](Bytes& b) { b.resize(10); }},
        {"empty", [](Bytes& b) { b.clear(); }},
        {"document longer than the input", [](Bytes& b) { b[0] = 200; }},
        {"document length negative", [](Bytes& b) { b[3] = 0x80; }},
        {"document length too small", [](Bytes& b) { b[0] = 4; }},
        {"string longer than the document", [](Bytes& b) { b[7] = 0x7F; }},
        {"string length huge", [](Bytes& b) { b[10] = 0x7F; }},
        {"string length zero", [](Bytes& b) { b[7] = 0; }},
        {"string not closed", [](Bytes& b) { b[13] = 'x'; }},
        {"document not closed", [](Bytes& b) { b[14] = 1; }},
        {"unknown element type", [](Bytes& b) { b[4] = 0x07; }},
        {"bytes after the document", [](Bytes& b) { b.push_back(0); }},
    };
    for (const Case& c : cases) {
        Bytes bytes = SmallDocument();
        c.Damage(bytes);
        const JsonResult result = ReadBson(bytes);
        EXPECT_FALSE(result) << c.What;
        EXPECT_NE(result.Error.find("offset"), std::string::npos) << c.What << ": " << result.Error;
    }
}

TEST(Bson, ABinaryValueLongerThanItsDocumentIsRefused) {
    Json value;
    value["bin"] = Json::binary({1, 2, 3, 4}, 0);
    Bytes bytes = WriteBson(value).Bytes;
    bytes[9] = 0xFF;  // the low byte of the binary length, after the document length, type and "bin\0"
    EXPECT_FALSE(ReadBson(bytes));
}

TEST(Bson, DeepNestingIsRefusedBeforeTheReaderRecurses) {
    Json value = Json::object();
    // Sixty-four wraps around the empty object make 65 levels, one past the limit; the writer
    // accepts them and the reader must not.
    for (std::size_t i = 0; i < kMaxJsonDepth; ++i) value = Json{{"d", std::move(value)}};
    const BsonResult bytes = WriteBson(value);
    ASSERT_TRUE(bytes);
    const JsonResult result = ReadBson(bytes.Bytes);
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error.find("deeper than 64"), std::string::npos) << result.Error;
}

}  // namespace
}  // namespace Mitosa
