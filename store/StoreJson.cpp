/*
 * Converts between JSON values and plain C++ types without failing on unexpected shapes. Each
 * single-value reader fetches the value through member(), asks the matching is... check, and
 * converts only if the check passes, because the JSON library's as... calls raise an error on
 * types they cannot convert. The list and map readers apply the same checks to each element
 * through two shared templates.
 */
#include "store/StoreJson.h"

namespace {

// One shared null, so that member() can return a reference even when there is nothing to refer to.
const Json::Value& nullValue() {
    static const Json::Value value;
    return value;
}

// Elements that fail the check are dropped, not replaced by zero, so later ones move up: [1, "a",
// 2] reads as the int list 1, 2. Code that relies on positions must allow for that.
template <typename T, typename Read>
std::vector<T> readList(const Json::Value& array, bool (*accepts)(const Json::Value&), Read read) {
    std::vector<T> values;
    if (!array.isArray()) {
        return values;
    }
    for (const Json::Value& element : array) {
        if (accepts(element)) {
            values.push_back(read(element));
        }
    }
    return values;
}

// A member that fails the check leaves no entry at all, so {"a": 1, "b": "x"} gives a map with
// only "a".
template <typename T, typename Read>
std::map<std::string, T> readMap(const Json::Value& object, bool (*accepts)(const Json::Value&),
                                 Read read) {
    std::map<std::string, T> values;
    if (!object.isObject()) {
        return values;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (accepts(*it)) {
            values[it.name()] = read(*it);
        }
    }
    return values;
}

template <typename Container>
Json::Value writeList(const Container& values) {
    // The explicit array type makes an empty list come out as [] and not as null; writeMap does
    // the same with {}.
    Json::Value array(Json::arrayValue);
    for (const auto& value : values) {
        array.append(value);
    }
    return array;
}

template <typename Map>
Json::Value writeMap(const Map& values) {
    Json::Value object(Json::objectValue);
    for (const auto& [key, value] : values) {
        object[key] = value;
    }
    return object;
}

}  // namespace

// Numbers and booleans convert into one another (as the JSON library reads them); texts,
// arrays and objects do not, and neither does a number outside the int range.
bool StoreJson::isInt(const Json::Value& value) {
    // The JSON library counts null as convertible to a number, a boolean and a text, so each of
    // these checks excludes it first.
    return !value.isNull() && value.isConvertibleTo(Json::intValue);
}

bool StoreJson::isBool(const Json::Value& value) {
    return !value.isNull() && value.isConvertibleTo(Json::booleanValue);
}

bool StoreJson::isString(const Json::Value& value) {
    // Numbers and booleans pass as texts too: a stored 12 reads as "12".
    return !value.isNull() && value.isConvertibleTo(Json::stringValue);
}

const Json::Value& StoreJson::member(const Json::Value& object, const char* name) {
    // find() accepts only an object or null, so other types are turned away before it is called.
    if (!object.isObject()) {
        return nullValue();
    }
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    // The reference points into the given object and is valid only as long as that object lives
    // unchanged.
    return found != nullptr ? *found : nullValue();
}

int StoreJson::readInt(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    // A fraction loses its decimals, so 2.7 reads as 2, while 3000000000 is outside the int range
    // and reads as 0.
    return isInt(value) ? value.asInt() : 0;
}

bool StoreJson::readBool(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    // A stored 1 reads as true, but the text "true" fails the check and reads as false.
    return isBool(value) && value.asBool();
}

std::string StoreJson::readString(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    return isString(value) ? value.asString() : std::string();
}

std::vector<int> StoreJson::toIntList(const Json::Value& array) {
    return readList<int>(array, &StoreJson::isInt, [](const Json::Value& v) { return v.asInt(); });
}

std::vector<std::string> StoreJson::toStringList(const Json::Value& array) {
    return readList<std::string>(array, &StoreJson::isString,
                                 [](const Json::Value& v) { return v.asString(); });
}

std::map<std::string, int> StoreJson::toIntMap(const Json::Value& object) {
    return readMap<int>(object, &StoreJson::isInt, [](const Json::Value& v) { return v.asInt(); });
}

std::map<std::string, bool> StoreJson::toBoolMap(const Json::Value& object) {
    return readMap<bool>(object, &StoreJson::isBool,
                         [](const Json::Value& v) { return v.asBool(); });
}

Json::Value StoreJson::fromList(const std::vector<int>& values) {
    return writeList(values);
}

Json::Value StoreJson::fromList(const std::vector<std::string>& values) {
    return writeList(values);
}

Json::Value StoreJson::fromMap(const std::map<std::string, int>& values) {
    return writeMap(values);
}

Json::Value StoreJson::fromMap(const std::map<std::string, bool>& values) {
    return writeMap(values);
}
