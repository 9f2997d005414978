/*
 * Copies the key and value texts of a table into a map once, then converts the text anew at each
 * typed read. The getters all go through find(), directly or by way of getStringVec(), so a
 * missing key is reported in one place. Without a usable table the map stays empty and reads give
 * their defaults.
 */
#include "table/TableConfig.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "base/StringHelper.h"
#include "table/CTableSystem.h"
#include "table/TableColumns.h"

namespace {

const Logger& logger() {
    static const Logger instance("TableConfig");
    return instance;
}

// Text without leading digits gives 0, and "12abc" gives 12. Where long has 64 bits, "3000000000"
// would not fit an int and is clamped to 2147483647; where it has 32, strtol itself stops at the
// limit.
int toInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

// Never gives null: without its table the result is an empty configuration, and shared() keeps
// that one for the context.
std::shared_ptr<TableConfig> TableConfig::read(int tableId) {
    auto config = std::make_shared<TableConfig>();
    config->init(tableId);
    return config;
}

void TableConfig::init(int tableId) {
    const CDataTable* table = Singleton<CTableSystem>::GetInstancePtr()->GetTableById(tableId);
    if (table == nullptr) {
        logger().error("configuration table %d is not loaded", tableId);
        return;
    }
    tableName_ = table->GetFileName();
    // The three configuration tables share one shape; the game configuration's names it.
    namespace Column = GameConfigColumn;
    // The types are checked as well as the width because the cells are read as string pointers;
    // the number in an integer column would be taken for an address.
    if (table->GetColCount() <= Column::VALUE ||
        table->GetColType(Column::KEY) != CDataTable::FT_STRING ||
        table->GetColType(Column::VALUE) != CDataTable::FT_STRING) {
        logger().error("configuration table %s needs text keys and values in columns 1 and 2",
                       tableName_.c_str());
        return;
    }
    for (int row = 0; row < table->GetRowCount(); ++row) {
        const FIELD* line = table->GetLineByLineNo(static_cast<unsigned>(row));
        values_[line[Column::KEY].pString] = line[Column::VALUE].pString;
    }
}

const std::string* TableConfig::find(const std::string& key) const {
    auto found = values_.find(key);
    if (found != values_.end()) {
        return &found->second;
    }
    // insert() reports true just the first time a key is added, which limits the log to one line
    // per key. The set is mutable because the getters are const.
    if (reportedMissing_.insert(key).second) {
        logger().error("configuration key \"%s\" is missing from %s", key.c_str(),
                       tableName_.c_str());
    }
    return nullptr;
}

std::string TableConfig::getString(const std::string& key) const {
    const std::string* value = find(key);
    return value != nullptr ? *value : std::string();
}

int TableConfig::getInt(const std::string& key) const {
    const std::string* value = find(key);
    return value != nullptr ? toInt(*value) : 0;
}

float TableConfig::getFloat(const std::string& key) const {
    const std::string* value = find(key);
    return value != nullptr ? static_cast<float>(std::strtod(value->c_str(), nullptr)) : 0.0f;
}

std::vector<std::string> TableConfig::getStringVec(const std::string& key) const {
    const std::string* value = find(key);
    return value != nullptr ? split(*value, ',') : std::vector<std::string>();
}

std::vector<int> TableConfig::getIntVec(const std::string& key) const {
    std::vector<int> numbers;
    // An empty piece converts to 0, so "1,,3" gives 1, 0, 3 and the positions are kept.
    for (const std::string& piece : getStringVec(key)) {
        numbers.push_back(toInt(piece));
    }
    return numbers;
}

std::map<int, int> TableConfig::getIntIntMap(const std::string& key) const {
    std::map<int, int> map;
    for (const std::string& piece : getStringVec(key)) {
        const std::vector<std::string> parts = split(piece, ':');
        // "5:10,6:20" gives 5 → 10 and 6 → 20. A piece such as "5", "5:" or an empty one does not
        // split into two parts and is fatal. When a left number repeats, the later pair wins.
        if (parts.size() != 2) {
            QX_FATAL("Map item should have 2");
        }
        map[toInt(parts[0])] = toInt(parts[1]);
    }
    return map;
}
