#pragma once

#include "Core/Literals.h"

#include <QList>
#include <QMap>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <optional>
#include <string_view>

// All that a record's header needs. A record is a plain struct followed by BOOST_DESCRIBE_STRUCT, from which
// Core/Json.h derives its keys and its coding. Only a record with a rule of its own says more, with any of:
//
//     static constexpr json::FieldRule jsonRule{.writesNull = true};                      // for every field
//     static constexpr json::FieldRule jsonRules[]{{.field = "isPublic", .key = "public"}};  // for single fields
//     static Record fromJSON(const json::Reader &);       // by hand; json::readFields() does the usual part
//     void toJSON(json::Writer &) const;                  // by hand; json::writeFields() does the usual part
//
// An enumeration described with BOOST_DESCRIBE_ENUM is coded as the name of its case.

namespace json {

class Reader;
class Writer;

/// How a field departs from strict coding.
struct FieldRule {
    std::string_view field;
    /// The key, used as it stands, where it does not follow from the field's name.
    std::string_view key;
    /// An absent optional is written as null instead of being left out.
    bool writesNull = false;
    /// A missing or null value leaves the field's default instead of failing.
    bool mayBeMissing = false;
    /// So does a value of the wrong type.
    bool mayBeMistyped = false;
};

} // namespace json
