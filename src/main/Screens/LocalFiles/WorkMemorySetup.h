#pragma once

#include "Core/Phrase.h"

#include <QUrl>

/// How a coding agent is to reach the work memory.
enum class CodexConnectMode { mcp, direct };

/// The agent whose MCP setup is written out.
enum class MCPClientTarget { codex, claudeCode, cursorJson, stdio };

Phrase title(CodexConnectMode mode);
/// The same in both languages.
QString title(MCPClientTarget client);

/// The addresses that the setups and prompts name.
struct WorkMemoryAddresses {
    /// The service's origin, without a slash at either end.
    QString base;
    QString bridgeScript;

    /// Where an MCP client connects.
    QString endpoint() const { return base + u"/api/memory/mcp"_s; }

    /// For the configured service.
    static WorkMemoryAddresses configured();
    static WorkMemoryAddresses of(const QUrl &service, const QUrl &bridgeScript);
};

/// What stands for the key until one is known.
QString keyPlaceholder();

/// The setup for `client`, with `apiKey` or the placeholder. The user runs it, so every value is escaped for the
/// double quotes of the shell or the strings of JSON in which it stands.
QString renderedMCPConfig(MCPClientTarget client, const WorkMemoryAddresses &addresses, const QString &apiKey);
/// A prompt that tells an agent to fill the work memory through the plain agent endpoints.
QString renderedDirectPrompt(const WorkMemoryAddresses &addresses, const QString &apiKey);
/// A prompt for an agent that is already connected through MCP. It names no key.
QString distillationPrompt();
