#pragma once

#include "Core/Literals.h"
#include "Platform/Settings.h"
#include "Services/DesktopAPI/ChatModelCatalog.h"

class DesktopAPI;

/// The language models on offer, and which of them answers with how much effort.
class ModelChoice {
public:
    static inline const QString autoID = u"auto"_s;

    ModelChoice();

    QProperty<DesktopChatModelCatalog> modelCatalog{
        DesktopChatModelCatalog{.models = {DesktopChatModel::autoFallback()}}};
    /// Never empty. It stays even while the catalogue does not offer it.
    Setting<QString> selectedModelID{u"quorvanta.chat.selectedModelID"_s, autoID};
    /// By model id.
    QProperty<QMap<QString, QString>> modelEfforts;
    QProperty<std::optional<DesktopAutoPrediction>> autoPrediction;

    /// The chosen model, or else the automatic one.
    DesktopChatModel selectedModel() const;
    bool isAuto() const { return selectedModelID.value() == autoID; }
    bool acceptsImages() const { return isAuto() || selectedModel().hasVision; }
    /// Empty for the model's default.
    QString currentEffort() const;
    void setCurrentEffort(const QString &effort);

    /// Never fails: the catalogue then stays as it was.
    Task<> loadCatalog(DesktopAPI *api);

private:
    Subscription m_emptyChoices;
};
