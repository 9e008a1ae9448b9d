#pragma once

/// Whether a translucent window shows what lies behind it. Without a compositor it shows black instead.
bool hasCompositor();
