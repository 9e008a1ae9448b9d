#pragma once

#include <QUrl>

#include <optional>

/// The address of a posting's page, if its text is a web address (http or https, nothing else) with a host. Postings
/// come from outside, so a scheme that merely begins like one ("httpx:") does not count.
std::optional<QUrl> webAddress(const QString &text);

/// Follows a web address as a link (`followLink`); anything else is ignored.
void openWebAddress(const QString &text);
