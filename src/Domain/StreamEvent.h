#pragma once

#include "Core/JSONValue.h"
#include "Core/Record.h"

/// One server-sent event. What `data` holds depends on the endpoint and on `type`.
struct StreamEvent {
    QString type;
    std::optional<JSONValue> data;

    bool operator==(const StreamEvent &) const = default;
};
BOOST_DESCRIBE_STRUCT(StreamEvent, (), (type, data))
