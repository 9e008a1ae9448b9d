/*
 * Reads a fact whose wording may stand under several keys.
 */
#include "Services/DesktopAPI/CareerMemoryData.h"

#include "Core/Json.h"

CareerMemoryFact CareerMemoryFact::fromJSON(const json::Reader &reader)
{
    auto fact = json::readFields<CareerMemoryFact>(reader);
    // The first key that holds a string wins, even an empty one; a number under "text" is passed
    // over.
    for (const char *key : {"text", "content", "summary", "fact"}) {
        if (const auto wording = reader.member(key); wording && wording->isString()) {
            fact.text = wording->toString();
            break;
        }
    }
    return fact;
}
