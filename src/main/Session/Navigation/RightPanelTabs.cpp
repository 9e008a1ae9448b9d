#include "Session/Navigation/RightPanelTabs.h"

#include "Core/Observation.h"
#include "Services/Documents/PreviewRenderFormat.h"
#include "Session/Navigation/Navigation.h"

namespace {

QString symbolOf(PreviewRenderFormat format)
{
    switch (format) {
    case PreviewRenderFormat::pdf:
        return u"doc.richtext"_s;
    case PreviewRenderFormat::office:
        return u"doc.zipper"_s;
    case PreviewRenderFormat::image:
        return u"photo"_s;
    case PreviewRenderFormat::audio:
        return u"waveform"_s;
    case PreviewRenderFormat::csv:
    case PreviewRenderFormat::tsv:
        return u"tablecells"_s;
    case PreviewRenderFormat::json:
        return u"curlybraces"_s;
    case PreviewRenderFormat::markdown:
    case PreviewRenderFormat::text:
        return u"doc.text"_s;
    }
    Q_UNREACHABLE();
}

template <class Matches> qsizetype indexWhere(const QList<RightArtifactTab> &tabs, Matches matches)
{
    const auto found = std::ranges::find_if(tabs, matches);
    return found == tabs.end() ? -1 : found - tabs.begin();
}

} // namespace

RightPanelTabs::RightPanelTabs(Navigation &navigation) : m_navigation(navigation)
{
    resetRightPanel();
}

std::optional<RightArtifactTab> RightPanelTabs::activeRightTab() const
{
    if (rightTabs.value().isEmpty())
        return std::nullopt;
    return rightTabs.value().at(std::max<qsizetype>(indexOfTab(activeRightTabID), 0));
}

void RightPanelTabs::toggleRightPanel()
{
    const bool opens = !rightPanelOpen;
    if (opens && !activeRightTabID.value())
        activeRightTabID = rightTabs.value().first().id;
    m_navigation.goTo(WorkspaceSection::chat);
    rightPanelOpen = opens;
}

void RightPanelTabs::openArtifact(
    const RightArtifactKind &kind, const QString &title, const QString &symbol, bool expand)
{
    openArtifact(kind, verbatim(title), symbol, expand);
}

void RightPanelTabs::openArtifact(
    const RightArtifactKind &kind, const Phrase &title, const QString &symbol, bool expand)
{
    const qsizetype index = indexOfTabFor(kind);
    const RightArtifactTab tab{index < 0 ? newUUID() : rightTabs.value().at(index).id, title, symbol, kind};
    // The panel is collapsed wherever else the window is, and stays expanded over the chat.
    if (m_navigation.section.value() != WorkspaceSection::chat)
        m_navigation.goTo(WorkspaceSection::chat);
    modify(rightTabs, [&](auto &tabs) { index < 0 ? tabs.append(tab) : tabs.replace(index, tab); });
    activeRightTabID = tab.id;
    rightPanelOpen = true;
    if (expand)
        m_navigation.rightPanelExpanded = true;
}

void RightPanelTabs::openDocumentArtifact(const DesktopDocumentSource &source)
{
    const QString symbol = symbolOf(detectPreviewFormat(source.fileExtension()));
    openArtifact(RightArtifactKind::document(source), source.displayName(), symbol);
}

void RightPanelTabs::addNewRightTab()
{
    const RightArtifactTab blank = RightArtifactTab::newTab();
    openArtifact(blank.kind, blank.title, blank.symbol);
}

void RightPanelTabs::closeRightTab(const QString &id)
{
    const qsizetype index = indexOfTab(id);
    if (index < 0)
        return;
    QList<RightArtifactTab> remaining = rightTabs;
    remaining.removeAt(index);
    if (remaining.isEmpty()) {
        resetRightPanel();
        m_navigation.goTo(WorkspaceSection::chat);
        return;
    }
    // The selection moves first, or the first tab would stand in for it and load its content in vain.
    if (activeRightTabID.value() == id)
        activeRightTabID = remaining.at(std::min(index, remaining.size() - 1)).id;
    rightTabs = remaining;
}

void RightPanelTabs::resetRightPanel()
{
    const RightArtifactTab blank = RightArtifactTab::newTab();
    rightPanelOpen = false;
    m_navigation.rightPanelExpanded = false;
    rightTabs = QList{blank};
    activeRightTabID = blank.id;
}

qsizetype RightPanelTabs::indexOfTab(const std::optional<QString> &id) const
{
    return indexWhere(rightTabs, [&](const RightArtifactTab &tab) { return tab.id == id; });
}

qsizetype RightPanelTabs::indexOfTabFor(const RightArtifactKind &kind) const
{
    if (kind.isBlank())
        return -1;
    const qsizetype showing = indexWhere(rightTabs, [&](const RightArtifactTab &tab) { return tab.kind == kind; });
    if (showing >= 0)
        return showing;
    const qsizetype selected = indexOfTab(activeRightTabID);
    return selected >= 0 && rightTabs.value().at(selected).kind.isBlank() ? selected : -1;
}
