#pragma once

#include "Design/Kit/View.h"
#include "Domain/Offer.h"

class Workspace;

/// Records a new offer, or changes `initial`. `onSaved` receives the offer as stored, and may run after the sheet
/// was closed.
ui::View offerEditorSheet(
    Workspace &app, ui::Action dismiss, std::optional<Offer> initial, std::function<void(const Offer &)> onSaved);
