#pragma once

#include <QUrl>

class QWidget;

/// What following a link that the user clicked comes to.
struct LinkPlan {
    enum class Step {
        /// At once: the link leads where it said.
        open,
        /// Once the user has seen the real address and agreed: its words show another address, or it is plain http.
        confirm,
        /// Never, and the user is told why: the address is longer than a browser is given.
        tooLong,
        /// Never: a scheme other than http, https and mailto.
        refused,
    };

    Step step = Step::refused;
    /// What is handed over: a mail link has lost all but its recipients, subject and body.
    QUrl address;

    bool operator==(const LinkPlan &) const = default;
};

/// `shownText` is what the user saw of the link: its words, or nothing for a button or a picture. Words count as an
/// address when they hold one with its scheme, one that begins with "www." or a mail address, or when they are
/// nothing but a host name, with or without a path; they show another address than the link's when that names another
/// host (a host within it still counts as the same), another port, or a mailbox that the link does not write to.
LinkPlan planLink(const QUrl &target, const QString &shownText);

/// The one way to follow a link that the user clicked, wherever it is: an answer, a document, the viewer, a posting or
/// the program's own pages. It goes as `planLink` says; the confirmation and the word on a refused long address go
/// over the window of `from`, else the active one. False if the link was neither opened nor put to the user.
bool followLink(const QUrl &target, const QString &shownText = {}, QWidget *from = nullptr);
