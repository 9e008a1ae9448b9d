#pragma once

#include "Core/TaskSlot.h"
#include "Domain/LoginRegion.h"
#include "Screens/Shared/ScreenModel.h"
#include "Services/DesktopAPI/BrowserHandoff.h"

#include <QProperty>

/// The two ways to sign in: a one-time code, or an account in the browser. Neither keeps a session; the workspace
/// hears of it from the vault.
class SignInModel : public ScreenModel {
public:
    using ScreenModel::ScreenModel;

    QProperty<LoginRegion> loginRegion{LoginRegion::overseas};
    /// As typed: an e-mail address or a mobile number, depending on the region.
    QProperty<QString> email;
    QProperty<QString> code;
    /// A code has been sent, and the form asks for it.
    QProperty<bool> sent{false};
    QProperty<bool> busy{false};
    QProperty<Phrase> error;
    QProperty<Phrase> statusNotice;
    /// Seconds until another code may be requested.
    QProperty<int> countdown{0};

    /// The provider of the browser sign-in under way, and its page once that is known.
    QProperty<std::optional<SocialProvider>> pendingSocial;
    QProperty<std::optional<QUrl>> pendingURL;
    /// No browser could be started for that page, so the user needs its address.
    QProperty<bool> browserFailed{false};

    bool isByPhone() const { return usesPhone(loginRegion); }
    /// No request and no browser sign-in is under way.
    bool isIdle() const { return !busy.value() && !pendingSocial.value(); }
    bool canSubmit() const;
    bool canResend() const { return !busy.value() && countdown.value() <= 0; }

    void chooseRegion(LoginRegion region);
    void editIdentifier(const QString &typed);
    /// Keeps the first six digits.
    void editCode(const QString &typed);
    /// Requests a code or, once one was sent, verifies it.
    void proceed();
    void resendCode() { submit(false); }
    void changeIdentifier();

    void startSocialSignIn(SocialProvider provider);
    void reopenBrowser() const;
    void copyLink() const;
    void cancelSocialSignIn() { m_socialTask.cancel(); }

private:
    void submit(bool verify);
    Task<> requestCode();
    Task<> verifyCode();
    Task<> countDown();

    Task<> signInThroughBrowser(SocialProvider provider);

    TaskSlot m_countdown;
    TaskSlot m_socialTask;
};
