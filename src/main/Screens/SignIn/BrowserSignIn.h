#pragma once

#include "Design/Kit/View.h"
#include "Screens/SignIn/SignInModel.h"

/// The buttons of the providers or, while one of them is at work in the browser, the card that waits for it.
ui::View browserSignIn(SignInModel *model);
