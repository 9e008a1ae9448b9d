#pragma once

#include "Design/Controls/Choices.h"
#include "Design/Kit/View.h"

// The pieces that the Settings page is made of. They show what they are given and decide nothing.

/// A rounded card around rows and their dividers.
ui::View settingsGroup(ui::Views rows);
/// A group under its heading.
ui::View settingsSection(ui::Text title, ui::Views rows);
/// Starts under the titles of the rows.
ui::View settingsDivider();

/// An empty subtitle or value takes no room.
struct DesktopSettingsRow {
    QString icon;
    ui::Text title;
    ui::Text subtitle{};
    ui::Text value{};
};

/// A row that does not react itself: whatever it does is in its accessory.
ui::View settingsRow(const DesktopSettingsRow &content, ui::View accessory);
/// A row that leads somewhere, and lights up under the pointer. Give it its action with `.onClick`.
ui::View linkRow(const DesktopSettingsRow &content);

/// A row that offers its choices, each with its `detail` under it, in a popover `width` wide. A choice is stored at
/// once. Give the choices as a lambda, so that they follow the language.
ui::View choiceRow(const DesktopSettingsRow &content, ui::Options choices, ui::Binding<QString> selectedID, int width);
