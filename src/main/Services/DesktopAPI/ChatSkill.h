#pragma once

#include "Core/Phrase.h"

#include <QList>
#include <QString>

/// A preset role that frames a chat turn. The general one has the empty id, which is not sent.
struct DesktopChatSkill {
    QString id, titleZh, titleEn, subtitleZh, subtitleEn, symbol;

    static const QList<DesktopChatSkill> &all();

    Phrase title() const { return text(titleZh, titleEn); }
    Phrase subtitle() const { return text(subtitleZh, subtitleEn); }

    bool operator==(const DesktopChatSkill &) const = default;
};
