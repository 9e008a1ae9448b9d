#pragma once

#include "Core/Json.h"
#include "Domain/Knowledge.h"
#include "Screens/Library/LibraryModel.h"
#include "support/WorkspaceFixture.h"

/// A library page without its views, over a stand-in account of its own.
struct LibraryModelFixture : WorkspaceFixture {
    explicit LibraryModelFixture(const WorkspaceSetup &setup = {}) : WorkspaceFixture(setup) { open(); }

    /// A fresh page, as when the user comes back to the library.
    void open()
    {
        hold.reset();
        model = std::make_shared<LibraryModel>(app);
        hold = model->holdForView();
    }

    KnowledgeDoc addDocument(const QString &title, const std::optional<QString> &parent = {}, QString content = {})
    {
        const KnowledgeInput input{.title = title, .content = content, .category = u"general"_s, .parentId = parent};
        return await(app.api.repository.saveKnowledge(input, {}));
    }

    /// The body of the last request to `route`, decoded.
    template <class T> T lastBody(const char *route)
    {
        return json::decode<T>(QByteArray::fromStdString(service.lastRequest(route).body));
    }

    std::shared_ptr<LibraryModel> model;
    std::shared_ptr<const void> hold;
    KnowledgeModel &knowledge() { return model->knowledge; }
};
