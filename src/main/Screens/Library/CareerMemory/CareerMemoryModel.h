#pragma once

#include "Core/Task.h"
#include "Screens/Shared/DocumentCanvas.h"
#include "Services/DesktopAPI/CareerMemoryData.h"

#include <QProperty>

class LibraryModel;

/// The career memory tab: one versioned Markdown document per account. A save names the version that it started
/// from, and the service refuses it when another writer came first; the page then offers the latest, never a merge.
class CareerMemoryModel {
public:
    explicit CareerMemoryModel(LibraryModel &page) : m_page(page) {}

    /// As last loaded or saved; its version is the one that the next save names.
    QProperty<CareerMemoryData> memory;
    QProperty<QString> draft;
    QProperty<DocViewMode> mode{DocViewMode::edit};
    /// The last save was refused because the service holds a newer version.
    QProperty<bool> conflict{false};

    /// The draft differs from what was loaded or saved last.
    bool isEdited() const;

    /// For the page's reload: asks for the memory and shows it, and gives the failure's message.
    Task<std::optional<Phrase>> load();
    /// What the reload does with the reply. While the draft has unsaved edits the memory stays too, so that the next
    /// save still names the version that those edits started from.
    void apply(const CareerMemoryData &reply);

    /// The header's actions, which the page keeps running after the user leaves.
    void reload();
    void save();
    void copyCodexPrompt();

private:
    Task<> reloadLatest();
    Task<> store();
    Task<> copyPrompt();

    LibraryModel &m_page;
};
