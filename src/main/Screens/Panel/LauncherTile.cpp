#include "Screens/Panel/LauncherTile.h"

TileFace faceOf(LauncherTile tile)
{
    switch (tile) {
    case LauncherTile::localFile:
        return {text("本地文件", "Local File"), u"ProfilePlan"_s, u"folder"_s};
    case LauncherTile::resume:
        return {text("我的简历", "My Resume"), u"EmptyResume"_s, u"doc.text"_s};
    case LauncherTile::careerMemory:
        return {text("工作回忆录", "Career Memory"), u"ProfileCareer"_s, u"book.closed"_s};
    case LauncherTile::knowledge:
        return {text("知识库文档", "Knowledge Doc"), u"ProfilePrep"_s, u"doc.richtext"_s};
    }
    Q_UNREACHABLE();
}
