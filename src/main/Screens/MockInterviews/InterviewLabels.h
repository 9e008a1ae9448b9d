#pragma once

#include "Core/Phrase.h"
#include "Domain/MockInterview.h"

// How the values that the service stores for a mock interview read. Each follows the language.

/// The interview round; empty for none. A value of the service's own reads as it stands.
QString interviewRoleLabel(const std::optional<QString> &role);
QString interviewTypeLabel(const QString &type);
/// The interviewer's manner, in the short words of the session header.
QString interviewPersonaLabel(const std::optional<QString> &persona);
/// The round, or the kind of interview where the round has no name.
QString sessionHeading(const InterviewSession &session);
/// "· 85 pts", rounding halves away from zero; empty without a score that can be shown.
QString scoreSuffix(std::optional<double> score);
