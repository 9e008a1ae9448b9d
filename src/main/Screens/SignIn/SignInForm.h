#pragma once

#include "Design/Kit/View.h"
#include "Screens/SignIn/SignInModel.h"

/// From the badge down to the terms: first it asks who the user is, then for the code that was sent.
ui::View signInForm(SignInModel *model);
