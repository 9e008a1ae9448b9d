#pragma once

struct DesktopChatMessage;
struct StreamEvent;

// What the events of the chat stream mean for the answer.

/// Adds text or an image, or follows a tool call. An event that is unknown or malformed changes nothing.
void applyEvent(const StreamEvent &event, DesktopChatMessage &answer);

/// For an answer that has ended: no result will come for the tools that are still running.
void abandonRunningTools(DesktopChatMessage &answer);

/// Whether this is the result of a tool that changes the user's jobs, resumes, documents, cards or memory.
bool reportsChangedData(const StreamEvent &event);
