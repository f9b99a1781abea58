/*
 * Checks how JsonFields copies typed fields out of a JSON object and collects readable faults on
 * the way. A successful read overwrites the caller's variable; a refused or missing one leaves it
 * alone, so the caller's initial value serves as the default. The first test runs single reads
 * from a table through ReadOne, and the others cover nested objects and a root that is not an
 * object. The fault texts are compared exactly, so rewording a message means changing them here.
 */
#include "engine/assets/JsonFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quenbrook {
namespace {

using Json = nlohmann::json;

// What one read of the field "f" of {"f": value} (or of {} when value is null) gives.
struct Outcome {
    bool taken;
    std::string value; // the destination afterwards, as text
    std::string fault; // "" for none
};

// JSON text gives every type one comparable form: strings keep their quotes, and a float of 3
// reads "3.0", distinct from the integer "3".
template <typename T> std::string Text(const T& value) {
    return Json(value).dump();
}

// Each destination starts from a default that the successful cases do not produce, so the text
// afterwards tells whether it was written. Any type name other than the first four is read as a
// string list. A null value stands for a missing field, so a field holding an explicit JSON null
// cannot be tested through here.
Outcome ReadOne(const Json& value, JsonFields::Missing missing, const std::string& type) {
    Json object = value.is_null() ? Json::object() : Json{{"f", value}};
    JsonFields fields(object, "F.json", missing);
    Outcome outcome{};
    if (type == "int") {
        int out = 7;
        outcome.taken = fields.Int("f", out);
        outcome.value = Text(out);
    } else if (type == "float") {
        float out = 1.5f;
        outcome.taken = fields.Float("f", out);
        outcome.value = Text(out);
    } else if (type == "bool") {
        bool out = true;
        outcome.taken = fields.Bool("f", out);
        outcome.value = Text(out);
    } else if (type == "string") {
        std::string out = "def";
        outcome.taken = fields.String("f", out);
        outcome.value = Text(out);
    } else {
        std::vector<std::string> out{"def"};
        outcome.taken = fields.StringList("f", out);
        outcome.value = Text(out);
    }
    // One read may report at most one fault, which is why the outcome needs to keep only the
    // first.
    EXPECT_LE(fields.Faults().size(), 1u);
    outcome.fault = fields.Faults().empty() ? "" : fields.Faults()[0];
    return outcome;
}

TEST(JsonFields, EachReaderTakesItsTypeAndRefusesOthersKeepingTheDefault) {
    using enum JsonFields::Missing;
    struct Case {
        Json value; // null: the field is missing
        JsonFields::Missing missing;
        const char* type;
        bool taken;
        const char* value_after;
        const char* fault;
    };
    // 3000000000 is an integer but exceeds the 2147483647 a 32-bit int can hold, so it gets the
    // range fault and not the type fault. In the last case entry 0 is a valid string, yet the list
    // stays at its default: a list is taken whole or not at all. Entries are counted from 0.
    const Case cases[] = {
        // missing
        {nullptr, Allowed, "int", false, "7", ""},
        {nullptr, Fault, "string", false, "\"def\"", "F.json: missing field \"f\""},
        // right type
        {42, Allowed, "int", true, "42", ""},
        {3, Allowed, "float", true, "3.0", ""}, // an integer is a number too
        {2.25, Allowed, "float", true, "2.25", ""},
        {false, Allowed, "bool", true, "false", ""},
        {"text", Allowed, "string", true, "\"text\"", ""},
        {{"a", "b"}, Allowed, "list", true, "[\"a\",\"b\"]", ""},
        // wrong type: nothing taken, the default stays, the fault names file and field only
        {"42", Allowed, "int", false, "7", "F.json: field \"f\" is a string, not an integer"},
        {4.5, Allowed, "int", false, "7", "F.json: field \"f\" is a fractional number, not an integer"},
        {true, Allowed, "int", false, "7", "F.json: field \"f\" is a boolean, not an integer"},
        {3000000000LL, Allowed, "int", false, "7", "F.json: field \"f\" is out of range"},
        {"1.0", Allowed, "float", false, "1.5", "F.json: field \"f\" is a string, not a number"},
        {1, Allowed, "bool", false, "true", "F.json: field \"f\" is an integer, not true or false"},
        {Json::array(), Allowed, "string", false, "\"def\"", "F.json: field \"f\" is a array, not a string"},
        {"a", Allowed, "list", false, "[\"def\"]", "F.json: field \"f\" is a string, not a list of strings"},
        {{"a", 1},
         Allowed,
         "list",
         false,
         "[\"def\"]",
         "F.json: field \"f\" entry 1 is an integer, not a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump() + " as " + c.type);
        Outcome outcome = ReadOne(c.value, c.missing, c.type);
        EXPECT_EQ(outcome.taken, c.taken);
        EXPECT_EQ(outcome.value, c.value_after);
        EXPECT_EQ(outcome.fault, c.fault);
    }
}

TEST(JsonFields, NestedObjectsNameTheirFieldsByThePathDown) {
    // Holds one wrong type ("retry") and lacks "hourly", each at a different depth, so the
    // expected faults show how the path grows with nesting.
    Json object = {{"ads", {{"unit", "u-1"}, {"retry", "soon"}, {"limits", {{"daily", 3}}}}}, {"flat", 1}};
    JsonFields fields(object, "F.json", JsonFields::Missing::Fault);
    std::string unit;
    int retry = 2;
    int daily = 0;
    int hourly = 5;
    // Returns true because "ads" is an object, even though reads inside it fail. The good fields
    // around a bad one are still taken: "unit" and "daily" arrive while "retry" and "hourly" keep
    // their defaults.
    EXPECT_TRUE(fields.Object("ads", [&](JsonFields& ads) {
        ads.String("unit", unit);
        ads.Int("retry", retry);
        ads.Object("limits", [&](JsonFields& limits) {
            limits.Int("daily", daily);
            limits.Int("hourly", hourly);
        });
    }));
    // The callback must not run for a value that is not an object, so it fails the test if it is
    // called.
    EXPECT_FALSE(fields.Object("flat", [](JsonFields&) { FAIL() << "not an object"; }));
    EXPECT_EQ(unit, "u-1");
    EXPECT_EQ(retry, 2);
    EXPECT_EQ(daily, 3);
    EXPECT_EQ(hourly, 5);
    // Faults found by the nested readers end up in the outer one, in the order the fields were
    // read.
    const std::vector<std::string> expected = {
        "F.json: field \"ads.retry\" is a string, not an integer",
        "F.json: missing field \"ads.limits.hourly\"",
        "F.json: field \"flat\" is an integer, not an object",
    };
    EXPECT_EQ(fields.Faults(), expected);
}

TEST(JsonFields, AValueThatIsNotAnObjectHasNoFields) {
    Json list = Json::array({1, 2});
    JsonFields fields(list, "F.json", JsonFields::Missing::Fault);
    int out = 7;
    // Even with Missing::Fault, reading a field of a non-object reports nothing. The fault comes
    // from IsObject, so a caller who needs to know has to ask it; otherwise each field would add a
    // misleading "missing" message.
    EXPECT_FALSE(fields.Int("f", out));
    EXPECT_TRUE(fields.Faults().empty());
    EXPECT_FALSE(fields.IsObject());
    EXPECT_EQ(fields.Faults(), (std::vector<std::string>{"F.json: is a array, not an object"}));
}

} // namespace
} // namespace Quenbrook
