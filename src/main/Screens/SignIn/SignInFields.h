#pragma once

#include "Design/Kit/View.h"
#include "Screens/SignIn/SignInModel.h"

/// The tabs of the regions, over the field for an e-mail address or a mobile number.
ui::View identifierInput(SignInModel *model);

ui::View codeInput(SignInModel *model);
