#pragma once

#include "Session/Navigation/RightArtifactTab.h"

#include <QProperty>

class Navigation;

/// The tabs of the right panel; there is always at least one. The panel stands beside the chat, so opening anything
/// in it goes to the chat.
class RightPanelTabs {
public:
    explicit RightPanelTabs(Navigation &navigation);

    QProperty<bool> rightPanelOpen{false};
    QProperty<QList<RightArtifactTab>> rightTabs;
    QProperty<std::optional<QString>> activeRightTabID;

    /// The selected tab, or else the first.
    std::optional<RightArtifactTab> activeRightTab() const;

    void toggleRightPanel();
    /// Uses the tab that already shows `kind`, or else the selected tab if it is blank, or else a new one.
    void openArtifact(const RightArtifactKind &kind, const Phrase &title, const QString &symbol, bool expand = false);
    /// With a title that stays as it is, such as a document's name.
    void openArtifact(const RightArtifactKind &kind, const QString &title, const QString &symbol, bool expand = false);
    void openDocumentArtifact(const DesktopDocumentSource &source);
    void addNewRightTab();
    void closeRightTab(const QString &id);

protected:
    /// Back to one blank tab in a closed panel.
    void resetRightPanel();

private:
    qsizetype indexOfTab(const std::optional<QString> &id) const;
    /// Negative if no tab is fit to show `kind`.
    qsizetype indexOfTabFor(const RightArtifactKind &kind) const;

    Navigation &m_navigation;
};
