#pragma once

#include <QList>
#include <QString>

/// A preset role that frames a chat turn. The general one has the empty id, which is not sent.
struct DesktopChatSkill {
    QString id, titleZh, titleEn, subtitleZh, subtitleEn, symbol;

    static const QList<DesktopChatSkill> &all();

    bool operator==(const DesktopChatSkill &) const = default;
};
