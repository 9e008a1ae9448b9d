#pragma once

#include <QString>

// The application's own folders, under the XDG locations. Each is created on demand and private to the user; they
// throw Failure where that cannot be had. Callable from any thread.

/// The folder named by QUORVANTA_PROFILE, or empty. It takes the XDG locations' place and has secrets of its own, so
/// that trying the application out leaves the real profile alone.
QString separateProfile();
/// What keys a separate profile's secrets: its folder and an identity that the profile keeps, made with it, so that a
/// profile emptied and made again in the same place finds none of the secrets of the one it replaced. Empty without a
/// separate profile.
QString separateProfileKey();

QString configFolder();
QString dataFolder();
/// Under the cache folder rather than /tmp, which other users share. Platform/Sweep.h keeps it from growing.
QString temporaryFolder();

/// Creates `path` with mode 0700 if need be, checks that it is the user's own folder and no link, and returns it.
QString makePrivateFolder(const QString &path);
