/*
 * Shared by the model and screen tests to put an answer on the service in two calls.
 */
#pragma once

#include "Core/Json.h"
#include "standin/Server.h"

#include <gtest/gtest.h>

/// Has the service keep an answer, as it does when a question card is answered.
inline void addSavedAnswer(standin::Server &service, const standin::SignIn &account, const std::string &question)
{
    // The question is pasted into the JSON as it is, so it must not need escaping.
    const standin::Reply card = service.call(account, "POST", "/api/question-cards",
        R"({"question": ")" + question + R"(", "answer": "", "language": "en"})");
    ASSERT_EQ(card.status, 200) << card.body;
    // The second call needs the new card's ID in its path.
    const std::optional<QString> id = json::decode<JSONValue>(QByteArray::fromStdString(card.body))["id"].string();
    const standin::Reply answered =
        service.call(account, "POST", "/api/questions/" + id.value_or(QString()).toStdString() + "/answer",
            R"({"my_answer": "My answer", "language": "en"})");
    ASSERT_EQ(answered.status, 200) << answered.body;
}
